#include "app/window_wiring.h"

#include "guide_files/guide_records.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"

void RedrawGuide()
{
    DrawGuidePage(frmPreview::Load().picPreview->Surface(), PrintedPageNotice());
}

// The windows hand control to one another by hiding and showing: "&Edit" in the guide opens the
// programme list, and the list's "&Close" redraws the guide and shows it again.
void WireWindows()
{
    frmPreview::SetEditAction([] {
        FillProgrammeTree(0);
        frmProgList::Load().show();
    });
    frmProgList::SetReturnToGuide([] {
        RedrawGuide();
        frmPreview::Load().show();
    });
}

#pragma once
// The guide the printing tests print: the files of tests/data/printed_guide/, read as at start-up,
// from its first evening (23 November 2007) on.

#include "support/scripted_services.h"

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/programme_file.h"
#include "guide_output/frm_preview.h"

#include <QPushButton>
#include <QtTest>

inline void LoadPrintedGuide(GuideFixture& fixture)
{
    fixture.CopyCase(QStringLiteral("printed_guide"));
    PageWidth = 297;
    PageHeight = 210;
    Landscape = true;
    LoadChannels();
    LoadProgrammes();
    StartMode = 0;
    fixture.services.messages.clear();
}

inline void PressPrint()
{
    QTest::mouseClick(frmPreview::Load().btnPrint, Qt::LeftButton);
}

#include "programme_ui/frm_prog_list.h"

#include "guide/guide_text.h"
#include "guide/run_state.h"
#include "guide/tables.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/window_look.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// The window as designed, in twips; m is the margin that the tree keeps on its left.
constexpr double DesignClientWidth = 8685;
constexpr double DesignClientHeight = 5040;
constexpr double MinimumWidth = 7200;
constexpr double MinimumHeight = 4440;
constexpr double Margin = 120;
constexpr double ButtonWidth = 1335;
constexpr double ButtonHeight = 375;
constexpr double HelpWidth = 420;
constexpr double HelpHeight = 400;
constexpr double DesignButtonTop = 4560;

QPointer<frmProgList> g_list;
std::function<void()> g_returnToGuide;
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] { g_returnToGuide = {}; });

// The slots of the programme nodes at and below the node, in node order.
void CollectProgrammeSlots(const QTreeWidgetItem* node, QList<qint16>& chosen)
{
    if (const int slot = frmProgList::SlotOfKey(frmProgList::NodeKey(node)))
        chosen << qint16(slot);
    for (int i = 0; i < node->childCount(); ++i)
        CollectProgrammeSlots(node->child(i), chosen);
}

QFont ListFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    return font;
}

QFont ButtonFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}
// The branch as the question names it: a month with its year ("November 2007"), since a month's
// name alone could be that of any year in the list; a day as DayToDeleteText names it.
QString BranchName(const QTreeWidgetItem* node)
{
    const QString key = frmProgList::NodeKey(node);
    if (key.startsWith(QLatin1String("day_")))
        return DayToDeleteText(QDate::fromString(key.mid(4), QStringLiteral("yyyyMMdd")));
    const QTreeWidgetItem* parent = node->parent();
    if (parent && !parent->parent())
        return node->text(0) + QLatin1Char(' ') + parent->text(0);
    return node->text(0);
}
} // namespace

frmProgList::frmProgList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProgList"));
    g_list = this;
    CreateControls();
    RegisterLoadedWindow(this);
    AddHelpKey(this);
    Form_Load();
}

frmProgList::~frmProgList() = default;

frmProgList& frmProgList::Load()
{
    if (!g_list)
        new frmProgList;
    return *g_list;
}

frmProgList* frmProgList::Loaded()
{
    return g_list;
}

void frmProgList::SetReturnToGuide(std::function<void()> action)
{
    g_returnToGuide = std::move(action);
}

QString frmProgList::NodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void frmProgList::SetNodeKey(QTreeWidgetItem* node, const QString& key)
{
    node->setData(0, Qt::UserRole, key);
}

void frmProgList::PlaceControl(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(TwipsToPixelsX(this, left), TwipsToPixelsY(this, top), TwipsToPixelsX(this, width),
                         TwipsToPixelsY(this, height));
}

void frmProgList::CreateControls()
{
    setWindowTitle(tr("Programmes"));
    setWindowIcon(GuideIcon());
    setFont(ListFont());

    plist = new QTreeWidget(this);
    plist->setObjectName(QStringLiteral("plist"));
    plist->setFont(ListFont());
    plist->setHeaderHidden(true);
    plist->setColumnCount(1);
    // A row longer than the list is wide (a long name or channel, a translation's longer words) is
    // reached with the scroll bar, never cut short with an ellipsis that hides its end, "(important)".
    plist->header()->setStretchLastSection(false);
    plist->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    plist->setUniformRowHeights(true);
    plist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plist->setSelectionMode(QAbstractItemView::SingleSelection);
    PlaceControl(plist, Margin, Margin, 8415, 4335);

    auto button = [this](const char* name, const QString& caption, double left) {
        auto* control = new QPushButton(caption, this);
        control->setObjectName(QLatin1String(name));
        control->setFont(ButtonFont());
        PlaceControl(control, left, DesignButtonTop, ButtonWidth, ButtonHeight);
        return control;
    };
    btnNew = button("btnNew", tr("Create &new"), 120);
    btnEdit = button("btnEdit", tr("&Edit selected"), 1800);
    btnDelete = button("btnDelete", tr("&Delete selected"), 3360);
    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(HelpPicture());
    btnHelp->setIconSize(QSize(24, 24));
    btnHelp->setToolTip(tr("Help"));
    PlaceControl(btnHelp, 6600, DesignButtonTop, HelpWidth, HelpHeight);
    btnClose = button("btnClose", tr("&Close"), 7200);

    connect(btnNew, &QPushButton::clicked, this, &frmProgList::btnNew_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmProgList::btnEdit_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmProgList::btnDelete_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmProgList::btnClose_Click);
    connect(btnHelp, &QToolButton::clicked, this, &frmProgList::btnHelp_Click);

    // A mouse press on a node makes it the current node; so do the arrow keys, and the buttons must
    // then act on the node the user sees selected, not on one clicked before. Either way the node
    // click comes first and the click after it.
    connect(plist, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node) {
            plist_NodeClick(node);
            plist_Click();
        }
    });
    connect(plist, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        plist_NodeClick(node);
        plist_Click();
    });
    connect(plist, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        plist_NodeClick(node);
        plist_DblClick();
    });
    connect(plist, &QTreeWidget::itemCollapsed, this, &frmProgList::plist_Collapse);
    // A programme the user no longer sees selected (a Ctrl+click takes the selection away) is not one
    // the buttons may act on.
    connect(plist, &QTreeWidget::itemSelectionChanged, this, &frmProgList::plist_Click);
    plist->installEventFilter(this);
}

void frmProgList::Form_Load()
{
    // The design's client area; the frame comes on top of it.
    resize(TwipsToPixelsX(this, DesignClientWidth), TwipsToPixelsY(this, DesignClientHeight));
    CentreOnScreen(this);
    // The buttons follow NodeID from the start, so that with no programme to act on they are off.
    plist_Click();
}

void frmProgList::Form_Resize()
{
    if (isMinimized() || m_inResize)
        return;
    m_inResize = true;
    if (WidthTwips(this) < MinimumWidth || HeightTwips(this) < MinimumHeight)
        SetSizeTwips(this, std::max(WidthTwips(this), MinimumWidth),
                     std::max(HeightTwips(this), MinimumHeight));
    m_inResize = false;

    // The figures are the window's outer size, as the layout was designed against it.
    const double width = std::max(WidthTwips(this), MinimumWidth);
    const double height = std::max(HeightTwips(this), MinimumHeight);
    const double closeLeft = width - ButtonWidth - 2 * Margin;
    const double closeTop = height - 2 * ButtonHeight - Margin - 80;
    PlaceControl(btnClose, closeLeft, closeTop, ButtonWidth, ButtonHeight);
    PlaceControl(btnNew, 120, closeTop, ButtonWidth, ButtonHeight);
    PlaceControl(btnEdit, 1800, closeTop, ButtonWidth, ButtonHeight);
    PlaceControl(btnDelete, 3360, closeTop, ButtonWidth, ButtonHeight);
    PlaceControl(btnHelp, closeLeft - HelpWidth - 210, closeTop, HelpWidth, HelpHeight);
    PlaceControl(plist, Margin, Margin, width - 3 * Margin, closeTop - 100 - Margin);
}

int frmProgList::SlotOfNodeID() const
{
    return SlotOfKey(NodeID);
}

int frmProgList::SlotOfKey(const QString& key)
{
    if (!key.startsWith(QLatin1String("prog_")))
        return 0;
    const double slot = RoundHalfEven(LeadingNumber(QStringView(key).mid(5)));
    return slot >= 1 && slot <= ProgrammeCount() ? int(slot) : 0;
}

void frmProgList::btnNew_Click()
{
    hide();
    NewProgramme();
}

void frmProgList::btnEdit_Click()
{
    const int slot = SlotOfNodeID();
    if (slot == 0)
        return;
    hide();
    EditProgramme(qint16(slot));
}

// On a day the user sees selected, the button does what the Delete key does there: it deletes the
// whole day after one question, also right after a rebuild, when no node has been clicked yet.
void frmProgList::btnDelete_Click()
{
    if (const QTreeWidgetItem* day = VisiblySelectedDay()) {
        DeleteBranch(day);
        return;
    }
    if (const int slot = SlotOfNodeID())
        DeleteProgramme(qint16(slot));
}

// Every programme of a year, month or day, after one question that names the branch.
void frmProgList::DeleteBranch(const QTreeWidgetItem* node)
{
    QList<qint16> chosen;
    CollectProgrammeSlots(node, chosen);
    DeleteProgrammes(chosen, BranchName(node));
}

void frmProgList::ReturnToGuide()
{
    hide();
    if (g_returnToGuide)
        g_returnToGuide();
}

void frmProgList::btnClose_Click()
{
    ReturnToGuide();
}

void frmProgList::btnHelp_Click()
{
    ShowHelp();
}

void frmProgList::plist_NodeClick(QTreeWidgetItem* node)
{
    NodeID = NodeKey(node);
}

QTreeWidgetItem* frmProgList::VisiblySelectedNode() const
{
    QTreeWidgetItem* node = plist->currentItem();
    if (!node || !node->isSelected())
        return nullptr;
    for (const QTreeWidgetItem* above = node->parent(); above; above = above->parent()) {
        if (!above->isExpanded())
            return nullptr;
    }
    return node;
}

// The buttons act on NodeID, so they are on only while it names a programme and that programme is
// the node the user sees selected; "Delete selected" is also on while a day is seen selected.
void frmProgList::plist_Click()
{
    const QTreeWidgetItem* selected = VisiblySelectedNode();
    const bool programme =
        NodeID.startsWith(QLatin1String("prog_")) && selected && NodeKey(selected) == NodeID;
    btnEdit->setEnabled(programme);
    btnDelete->setEnabled(programme || VisiblySelectedDay());
}

QTreeWidgetItem* frmProgList::VisiblySelectedDay() const
{
    QTreeWidgetItem* node = VisiblySelectedNode();
    return node && NodeKey(node).startsWith(QLatin1String("day_")) ? node : nullptr;
}

// Closing the branch that holds the selected node would leave the buttons acting on a programme
// nobody sees; the selection moves up to the node that was closed, as the arrow keys would take it.
void frmProgList::plist_Collapse(QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* below = plist->currentItem(); below; below = below->parent()) {
        if (below->parent() == node) {
            plist->setCurrentItem(node);
            break;
        }
    }
    plist_Click();
}

// The keys act on the node the user sees selected, as a click on it would: Enter opens a programme
// in the editor, Delete asks to delete it, and Delete on a year, month or day asks to delete every
// programme under it.
bool frmProgList::plist_KeyDown(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool remove = key->key() == Qt::Key_Delete;
    if ((!enter && !remove) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    QTreeWidgetItem* node = VisiblySelectedNode();
    if (!node)
        return false;
    plist_NodeClick(node);
    plist_Click();
    if (NodeID.startsWith(QLatin1String("prog_"))) {
        if (enter)
            btnEdit_Click();
        else
            btnDelete_Click();
        return true;
    }
    if (!remove)
        return false;
    DeleteBranch(node);
    return true;
}

// A double-click opens the editor on a programme only; on a year, month or day it does nothing.
void frmProgList::plist_DblClick()
{
    btnEdit_Click();
}

// The user's close box hides the window and goes back to the guide; the window stays loaded. A close
// from the program itself, as at shut-down, lets it go.
void frmProgList::Form_QueryUnload(QCloseEvent* event)
{
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    ReturnToGuide();
}

void frmProgList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The window manager adds the frame after the window is shown, and moves the window as it does; the
// layout, measured against the outer size, follows it then.
void frmProgList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Form_Resize();
}

void frmProgList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmProgList::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(event);
}

bool frmProgList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plist && event->type() == QEvent::KeyPress &&
        plist_KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

#include "programme_ui/frm_prog_edit.h"

#include "guide/tables.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/window_look.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The window as designed, in twips (1440 to the inch).
constexpr int ClientWidth = 3840;
constexpr int ClientHeight = 4380;
constexpr int LabelWidth = 1335;
constexpr int LabelHeight = 255;
constexpr int BoxLeft = 1440;
constexpr int BoxHeight = 315;
constexpr int TimeBoxWidth = 660;
constexpr int EndLabelLeft = 2040;
constexpr int EndLabelWidth = 975;
constexpr int EndBoxLeft = 3040;
constexpr int CalendarSize = 2295;
constexpr int CaptionMargin = 4; // pixels between a right-aligned caption and what stands left of it

QPointer<frmProgEdit> g_editor;

QFont BoxFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    return font;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Shift+Enter and Ctrl+Enter store the entries as a new programme: the key of its own for what an
// Alt-click on the accept button does, which many window managers keep for moving windows.
bool IsStoreAsNewKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return IsEnter(key) && (held == Qt::ShiftModifier || held == Qt::ControlModifier);
}

// Plain Enter, or one of the keys above.
bool IsAcceptKey(const QKeyEvent* key)
{
    return IsStoreAsNewKey(key) || (IsEnter(key) && !(key->modifiers() & ~Qt::KeypadModifier));
}
} // namespace

frmProgEdit::frmProgEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmProgEdit"));
    setWindowIcon(GuideIcon());
    g_editor = this;
    CreateControls();
    LayOutControls();
    RegisterLoadedWindow(this);
    AddHelpKey(this);
    Form_Load();
}

frmProgEdit::~frmProgEdit() = default;

frmProgEdit* frmProgEdit::Loaded()
{
    return g_editor;
}

void frmProgEdit::CreateControls()
{
    // Labels first, so that the boxes lie in front of them where they meet.
    auto label = [this](const char* name, const QString& caption) {
        auto* control = new QLabel(caption, this);
        control->setObjectName(QLatin1String(name));
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return control;
    };
    lblName = label("lblName", tr("Programme name"));
    lblStart = label("lblStart", tr("Starts at"));
    lblEnd = label("lblEnd", tr(", and ends at"));
    lblWhen = label("lblWhen", tr("on..."));
    lblWhen->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblChannel = label("lblChannel", tr("Channel"));

    auto box = [this](const char* name) {
        auto* control = new QLineEdit(this);
        control->setObjectName(QLatin1String(name));
        control->setFont(BoxFont());
        return control;
    };
    txtName = box("txtName");
    txtStart = box("txtStart");
    txtEnd = box("txtEnd");

    calWhen = new QCalendarWidget(this);
    calWhen->setObjectName(QStringLiteral("calWhen"));
    // Every date the programme file can carry; the calendar always has one day selected.
    calWhen->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    calWhen->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calWhen->setGridVisible(false);
    // The calendar's day grid keeps Enter for itself; here, as in every other box, it accepts.
    m_calendarDays = calWhen->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    if (m_calendarDays)
        m_calendarDays->installEventFilter(this);

    selChannel = new QComboBox(this);
    selChannel->setObjectName(QStringLiteral("selChannel"));
    selChannel->setEditable(true);
    // What the user types stays typed: no entry is added to the list, and nothing is completed into
    // the name of another channel that happens to begin the same way.
    selChannel->setInsertPolicy(QComboBox::NoInsert);
    selChannel->setCompleter(nullptr);
    selChannel->setMaxVisibleItems(20);
    selChannel->installEventFilter(this);
    selChannel->lineEdit()->installEventFilter(this);

    chkImportant = new QCheckBox(tr("Programme is important"), this);
    chkImportant->setObjectName(QStringLiteral("chkImportant"));

    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(HelpPicture());
    btnHelp->setIconSize(QSize(24, 24));
    btnHelp->setToolTip(tr("Help"));
    btnAccept = new QPushButton(this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setDefault(true);
    btnAccept->setToolTip(tr("Shift+Enter or Ctrl+Enter stores the entries as a new programme"));
    btnAccept->installEventFilter(this);

    lblName->setBuddy(txtName);
    lblStart->setBuddy(txtStart);
    lblEnd->setBuddy(txtEnd);
    lblWhen->setBuddy(calWhen);
    lblChannel->setBuddy(selChannel);
    setTabOrder(txtName, txtStart);
    setTabOrder(txtStart, txtEnd);
    setTabOrder(txtEnd, calWhen);
    setTabOrder(calWhen, selChannel);
    setTabOrder(selChannel, chkImportant);
    setTabOrder(chkImportant, btnAccept);
    setTabOrder(btnAccept, btnCancel);
    setTabOrder(btnCancel, btnHelp);

    connect(btnAccept, &QPushButton::clicked, this, &frmProgEdit::btnAccept_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmProgEdit::btnCancel_Click);
    connect(btnHelp, &QToolButton::clicked, this, &frmProgEdit::btnHelp_Click);
}

// The layout was drawn in twips for a small dialog font. Where the system's font or the calendar
// needs more room, the whole window grows alike, so that no caption is cut off and the calendar
// shows every day of the month.
void frmProgEdit::LayOutControls()
{
    const double pixelsPerTwip = logicalDpiX() / 1440.0;
    auto captionWidth = [](const QLabel* caption) {
        return caption->fontMetrics().horizontalAdvance(caption->text()) + CaptionMargin;
    };
    const QSize calendar = calWhen->minimumSizeHint();
    const double scale =
        std::max({1.0, captionWidth(lblName) / (LabelWidth * pixelsPerTwip),
                  // ", and ends at" shows between the start box and the end box.
                  captionWidth(lblEnd) / ((EndBoxLeft - BoxLeft - TimeBoxWidth) * pixelsPerTwip),
                  calendar.width() / (CalendarSize * pixelsPerTwip),
                  calendar.height() / (CalendarSize * pixelsPerTwip),
                  txtName->minimumSizeHint().height() / (BoxHeight * pixelsPerTwip),
                  selChannel->minimumSizeHint().height() / (BoxHeight * pixelsPerTwip),
                  chkImportant->sizeHint().width() / (2055 * pixelsPerTwip)});
    auto px = [pixelsPerTwip, scale](int twips) { return int(std::lround(twips * pixelsPerTwip * scale)); };
    auto place = [&](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(px(left), px(top), px(width), px(height));
    };

    place(lblName, 0, 165, LabelWidth, LabelHeight);
    place(txtName, BoxLeft, 120, 975, BoxHeight);
    place(lblStart, 0, 525, LabelWidth, LabelHeight);
    place(txtStart, BoxLeft, 480, TimeBoxWidth, BoxHeight);
    place(lblEnd, EndLabelLeft, 525, EndLabelWidth, LabelHeight);
    place(txtEnd, EndBoxLeft, 480, TimeBoxWidth, BoxHeight);
    place(lblWhen, 0, 950, LabelWidth, LabelHeight);
    place(calWhen, BoxLeft, 810, CalendarSize, CalendarSize);
    place(lblChannel, 0, 3165, LabelWidth, LabelHeight);
    place(selChannel, BoxLeft, 3120, 2280, BoxHeight);
    place(chkImportant, BoxLeft, 3480, 2055, LabelHeight);
    place(btnCancel, 120, 3840, 1095, 375);
    place(btnHelp, 2040, 3840, 420, 400);
    place(btnAccept, 2610, 3840, 1095, 375);
    setFixedSize(px(ClientWidth), px(ClientHeight));
}

void frmProgEdit::Form_Load()
{
    selChannel->clear();
    for (int slot = 1; slot <= ChannelCount(); ++slot)
        selChannel->addItem(Channels.at(slot).Name);
}

void frmProgEdit::FocusWithEndKey(QWidget* control)
{
    control->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
}

// Digits typed into the calendar choose a day of the month that the calendar itself last moved to;
// a date set from code leaves that month where it was (at the day the window was made, by the
// system's clock). A step to the next day and back through the calendar's own keys makes the date
// set here the one typing starts from.
void frmProgEdit::SetCalendarDate(const QDate& date)
{
    calWhen->setSelectedDate(date);
    if (!m_calendarDays)
        return;
    const bool last = date >= calWhen->maximumDate();
    for (const Qt::Key step : {last ? Qt::Key_Left : Qt::Key_Right, last ? Qt::Key_Right : Qt::Key_Left}) {
        QKeyEvent press(QEvent::KeyPress, step, Qt::NoModifier);
        QCoreApplication::sendEvent(m_calendarDays, &press);
    }
    if (calWhen->selectedDate() != date)
        calWhen->setSelectedDate(date);
}

void frmProgEdit::Unload()
{
    hide();
    deleteLater();
}

bool frmProgEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button pressed on the accept button with Alt held turns the edit into a new programme.
    if (watched == btnAccept && event->type() == QEvent::MouseButtonPress)
        btnAccept_MouseDown(static_cast<QMouseEvent*>(event)->modifiers());
    // The editable channel box and the calendar keep Enter for themselves, and the accept button
    // takes Shift+Enter for a plain click; each passes it to the accept action here.
    if (event->type() != QEvent::KeyPress || watched == this || m_calendarTakesKey)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_calendarDays && IsAcceptKey(key)) {
        // A day typed into the calendar as digits is chosen by Enter: the calendar has the key first,
        // so that the programme is stored on that day.
        m_calendarTakesKey = true;
        const std::unique_ptr<QEvent> copy(event->clone());
        QCoreApplication::sendEvent(watched, copy.get());
        m_calendarTakesKey = false;
    }
    if (AcceptKey(key))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Enter clicks the accept button, Shift+Enter or Ctrl+Enter stores as a new programme. False for
// every other key.
bool frmProgEdit::AcceptKey(const QKeyEvent* key)
{
    if (IsStoreAsNewKey(key)) {
        StoreAsNew();
        return true;
    }
    if (IsAcceptKey(key)) {
        btnAccept->click();
        return true;
    }
    return false;
}

// Unlike the Alt-press, the key holds for this one press: when a check sends the user back, the next
// plain Enter updates the programme that was opened, as the button's caption says.
void frmProgEdit::StoreAsNew()
{
    const QString tag = Tag;
    Tag = QStringLiteral("-1");
    const QPointer<frmProgEdit> self = this;
    btnAccept->click();
    if (self && self->isVisible())
        Tag = tag;
}

void frmProgEdit::keyPressEvent(QKeyEvent* event)
{
    // The text boxes and the check box leave Enter to the window; plain Enter clicks the default
    // button as in any dialog.
    if (IsStoreAsNewKey(event)) {
        StoreAsNew();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmProgEdit::btnAccept_MouseDown(Qt::KeyboardModifiers shift)
{
    if (shift & Qt::AltModifier)
        Tag = QStringLiteral("-1");
}

void frmProgEdit::btnAccept_Click()
{
    const QPointer<frmProgEdit> self = this;
    if (!AcceptProgramme() || !self)
        return;
    FillProgrammeTree(LastEditedDate);
    frmProgList::Load().show();
    Unload();
}

void frmProgEdit::btnCancel_Click()
{
    frmProgList::Load().show();
    Unload();
}

void frmProgEdit::btnHelp_Click()
{
    ShowHelp();
}

void frmProgEdit::reject()
{
    btnCancel->click();
}

// The user's close box shows the list as it was and unloads the editor, like "&Cancel". A close
// from the program itself, as at shut-down, just unloads it.
void frmProgEdit::Form_QueryUnload(QCloseEvent* event)
{
    if (event->spontaneous())
        frmProgList::Load().show();
    event->accept();
    deleteLater();
}

void frmProgEdit::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(event);
}

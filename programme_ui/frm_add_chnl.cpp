#include "programme_ui/frm_add_chnl.h"

#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/data_file.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/window_look.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
// The dialog is laid out in twips, 1440 to the inch, as the rest of the program measures windows.
constexpr int ClientWidth = 3255;
constexpr int ClientHeight = 1110;
constexpr int LabelLeft = -120;
constexpr int LabelWidth = 1335;
constexpr int BoxLeft = 1320;
constexpr int BoxHeight = 285;
constexpr int ShortBoxWidth = 615;
constexpr int CaptionMargin = 4; // pixels between a caption and the window's left edge
constexpr int MaxIdLength = 4;
constexpr int MaxNumberLength = 4;

const QString IdPunctuation = QStringLiteral("+-_/~*.,");

bool IsControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The first channel of slots 1 to ChannelCount with this Number; 0 when there is none.
qint16 ChannelWithNumber(qint16 number)
{
    for (int slot = 1; slot <= ChannelCount(); ++slot) {
        if (Channels.at(slot).Number == number)
            return slot;
    }
    return 0;
}
} // namespace

frmAddChnl::frmAddChnl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAddChnl"));
    setWindowTitle(tr("Add new channel"));
    setModal(true);
    AddHelpKey(this);

    auto label = [this](const char* name, const QString& caption) {
        auto* control = new QLabel(caption, this);
        control->setObjectName(QLatin1String(name));
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return control;
    };
    auto box = [this](const char* name) {
        auto* control = new QLineEdit(this);
        control->setObjectName(QLatin1String(name));
        return control;
    };
    lblName = label("lblName", tr("Channel name"));
    txtName = box("txtName");
    lblID = label("lblID", tr("Channel ID"));
    txtID = box("txtID");
    lblNumber = label("lblNumber", tr("Channel number"));
    txtNumber = box("txtNumber");
    btnAdd = new QPushButton(tr("&Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setDefault(true);
    lblName->setBuddy(txtName);
    lblID->setBuddy(txtID);
    lblNumber->setBuddy(txtNumber);
    LayOutControls();

    // The ID's four characters are counted as the user sees them: a box's own limit counts UTF-16
    // units, and would cut an emoji in half or take an ID of four such characters as eight.
    connect(txtID, &QLineEdit::textChanged, this, &frmAddChnl::KeepFourCharactersOfID);
    txtNumber->setMaxLength(MaxNumberLength);
    for (QLineEdit* filtered : {txtID, txtNumber}) {
        filtered->installEventFilter(this);
        // Composed characters would arrive past the key filter; these boxes take none of them anyway.
        filtered->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    connect(btnAdd, &QPushButton::clicked, this, &frmAddChnl::btnAdd_Click);

    RegisterLoadedWindow(this);
    Form_Load();
}

// The layout was drawn in twips for a small dialog font. A larger system font scales the whole
// dialog up alike, so that no caption is cut off and every box shows its text whole.
void frmAddChnl::LayOutControls()
{
    const double pixelsPerTwip = logicalDpiX() / 1440.0;
    int widestCaption = 0;
    for (const QLabel* caption : {lblName, lblID, lblNumber})
        widestCaption = std::max(widestCaption, caption->fontMetrics().horizontalAdvance(caption->text()));
    // The labels start left of the window, so only their right-hand part shows.
    const double captionRoom = (LabelLeft + LabelWidth) * pixelsPerTwip;
    const double boxRoom = BoxHeight * pixelsPerTwip;
    const double scale = std::max(
        {1.0, (widestCaption + CaptionMargin) / captionRoom, txtName->minimumSizeHint().height() / boxRoom});
    auto px = [pixelsPerTwip, scale](int twips) { return int(std::lround(twips * pixelsPerTwip * scale)); };
    auto place = [&](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(px(left), px(top), px(width), px(height));
    };

    // Each caption stands level with the text of its box, whatever the font's height.
    auto row = [&](QLabel* caption, QLineEdit* box, int top, int width) {
        place(caption, LabelLeft, top, LabelWidth, BoxHeight);
        place(box, BoxLeft, top, width, BoxHeight);
    };
    row(lblName, txtName, 90, 1815);
    row(lblID, txtID, 400, ShortBoxWidth);
    row(lblNumber, txtNumber, 720, ShortBoxWidth);
    place(btnAdd, 2040, 480, 1095, 495);
    setFixedSize(px(ClientWidth), px(ClientHeight));
}

void frmAddChnl::Form_Load()
{
    CentreOnScreen(this);
}

void frmAddChnl::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(event);
}

// Only the user's own close box gives up; a close from the program, such as at shut-down, just
// unloads the dialog, and ResolveChannel then adds nothing either.
void frmAddChnl::Form_QueryUnload(QCloseEvent* event)
{
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    UserAbort = true;
    hide();
}

void frmAddChnl::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Esc does nothing, and the close box is the only way to give up.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAddChnl::KeepFourCharactersOfID(const QString& text)
{
    if (CharacterCount(text) <= MaxIdLength)
        return;
    const int cursor = int(std::min(qsizetype(txtID->cursorPosition()), CharacterOffset(text, MaxIdLength)));
    txtID->setText(LeftCharacters(text, MaxIdLength));
    txtID->setCursorPosition(cursor);
}

void frmAddChnl::btnAdd_Click()
{
    if (!EntriesPass())
        return;
    UserAbort = false;
    accept();
}

bool frmAddChnl::EntriesPass()
{
    const QString name = TrimBlanks(txtName->text());
    const QString id = txtID->text();
    if (name.isEmpty())
        return Refuse(tr("No channel name."), txtName);
    if (CharacterCount(id) != 4)
        return Refuse(tr("Channel ID must be exactly four characters."), txtID);
    if (ChannelWithName(name))
        return Refuse(tr("There is already a channel with this name."), txtName);
    // The name box, since a clash of IDs usually means the channel exists under another name.
    if (const qint16 slot = ChannelWithID(id))
        return Refuse(tr("This channel ID is not unique, it has already been defined for the channel "
                         "\"%1\".")
                          .arg(Channels.at(slot).Name),
                      txtName);
    const std::optional<qint16> number = ToInt16(LeadingNumber(txtNumber->text()));
    if (number && *number != 0) {
        if (const qint16 slot = ChannelWithNumber(*number))
            return Refuse(tr("This channel number is not unique, the channel \"%1\" already has this "
                             "number.")
                              .arg(Channels.at(slot).Name),
                          txtNumber);
    }

    // Pasted text passes no key filter, and the channel file can hold no double quote inside its
    // quoted texts and no control character; the ID also goes into the programme file. Any other
    // character is written, in UTF-8 where the file's code page lacks it.
    if (name.contains(QLatin1Char('"')))
        return Refuse(tr("A channel name cannot contain a double quote (\"), since the channel file "
                         "has no way to write one."),
                      txtName);
    if (!IsWritableInChannelFile(name))
        return Refuse(tr("The channel name contains a character that the channel file cannot hold: a "
                         "tab or other control character."),
                      txtName);
    if (id.contains(QLatin1Char('"')))
        return Refuse(tr("A channel ID cannot contain a double quote (\"), since the channel file has "
                         "no way to write one."),
                      txtID);
    if (!IsWritableInChannelFile(id) || !IsWritableInProgrammeFile(id))
        return Refuse(tr("The channel ID contains a character that the channel file cannot hold: a "
                         "tab or other control character."),
                      txtID);
    if (!number)
        return Refuse(tr("The channel number must be a whole number from -32768 to 32767."), txtNumber);
    return true;
}

bool frmAddChnl::Refuse(const QString& text, QLineEdit* box)
{
    ShowMessage(text, MessageIcon::Warning);
    box->setFocus();
    return false;
}

void frmAddChnl::txtID_KeyPress(QChar& key)
{
    const char16_t c = key.unicode();
    if (c == 8)
        return;
    if (c >= 'a' && c <= 'z') {
        key = QChar(c - 32);
        return;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || IdPunctuation.contains(key))
        return;
    key = QChar();
}

void frmAddChnl::txtNumber_KeyPress(QChar& key)
{
    const char16_t c = key.unicode();
    if (c == 8 || (c >= '0' && c <= '9'))
        return;
    key = QChar();
}

bool frmAddChnl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtID || watched == txtNumber))
        return FilterTypedText(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Only characters typed into the box are filtered. Keys that type nothing (Backspace, Enter, the
// arrows) and Ctrl shortcuts such as Ctrl+V, which a text box never types, go through untouched,
// so pasted text is taken as it is. A character typed with Alt held is still typed, and so is one
// from the keypad with Ctrl held: the text box types those, so they are filtered like any other.
bool frmAddChnl::FilterTypedText(QLineEdit* box, QKeyEvent* event)
{
    const QString typed = event->text();
    const Qt::KeyboardModifiers held = event->modifiers();
    if (typed.isEmpty() || held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    QString kept;
    for (QChar key : typed) {
        if (IsControlCharacter(key))
            return false;
        if (box == txtID)
            txtID_KeyPress(key);
        else
            txtNumber_KeyPress(key);
        if (!key.isNull())
            kept += key;
    }
    if (kept == typed)
        return false;
    if (!kept.isEmpty())
        box->insert(kept);
    return true;
}

#include "programme_ui/programme_m.h"

#include "guide/evening_time.h"
#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide/programme_fit.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "programme_ui/frm_add_chnl.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "shell/window_look.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <vector>

namespace {
constexpr double TreeIndentTwips = 486;

// The ordinal suffix of a day of the month: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
QString OrdinalSuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

// The suffixes are English, so they are added only where the day names are: 16 December 1973 was a
// Sunday.
bool DayNamesAreEnglish()
{
    return QLocale::system().toString(QDate(1973, 12, 16), QStringLiteral("dddd")) == QLatin1String("Sunday");
}

// The row's format, looked up once for a whole tree, not once a programme.
struct NodeWords
{
    //: A programme's row in the programme list: %1 and %2 its start and end ("21:30"), %3 its name, %4
    //: its channel, %5 " (important)" as translated or nothing.
    QString row = QCoreApplication::translate("ProgrammeM", "%1-%2 : \"%3\" on %4%5");
    QString important = QCoreApplication::translate("ProgrammeM", " (important)");
};

QString ProgrammeNodeText(const ProgrammeRecord& programme, const NodeWords& words)
{
    return words.row.arg(EveningClockText(programme.Start), EveningClockText(programme.End), programme.Name,
                         Channels.at(programme.Channel).Name,
                         programme.Important ? words.important : QString());
}

QString NodeKeyOfMonth(const QDate& date)
{
    return QStringLiteral("month_%1%2")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(TwoDigits(date.month()));
}

QString NodeKeyOfDay(const QDate& date)
{
    return NodeKeyOfMonth(date).replace(QLatin1String("month_"), QLatin1String("day_")) +
           TwoDigits(date.day());
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    frmProgList::SetNodeKey(node, key);
    node->setText(0, text);
    return node;
}

// Making a node visible opens every node above it and scrolls the tree until it is in view.
void MakeVisible(QTreeWidget* tree, QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree->scrollToItem(node);
}

QDate Today()
{
    return Services().Now().date();
}

QString DayText(const QLocale& locale, const QDate& day, const QString& format, bool english)
{
    QString text = locale.toString(day, format);
    if (english)
        text += OrdinalSuffix(day.day());
    return text;
}
} // namespace

QString DayToDeleteText(const QDate& day)
{
    //: A QDate format for the day that the question "Delete the %1 programmes of %2?" names; English
    //: adds the ordinal suffix ("Monday 14th"); a language whose sentence sets the date off, as German
    //: does with commas, ends the format with what follows it.
    const QString format = QCoreApplication::translate("ProgrammeM", "dddd d", "day in the delete question");
    return DayText(QLocale::system(), day, format, DayNamesAreEnglish());
}

void FillProgrammeTree(qint32 date)
{
    if (ProgrammeCount() == 0)
        return;
    frmProgList& list = frmProgList::Load();
    QTreeWidget* tree = list.plist;
    // The tree's own signals would count the rebuild's selection as the user's click.
    const QSignalBlocker quiet(tree);

    const std::vector<int> order = SlotsByDateAndStart();
    const bool english = DayNamesAreEnglish();
    const QLocale locale = QLocale::system();
    const QDate today = Today();
    const QString dayFormat = QCoreApplication::translate("ProgrammeM", "dddd d");
    const NodeWords words;

    tree->clear();
    // Built apart from the tree and handed over whole: adding node by node to a shown tree would lay
    // it out again at every node.
    QList<QTreeWidgetItem*> years;
    QList<QTreeWidgetItem*> months;
    QTreeWidgetItem* yearNode = nullptr;
    QTreeWidgetItem* monthNode = nullptr;
    QTreeWidgetItem* dayNode = nullptr;
    QTreeWidgetItem* toSelect = nullptr;
    int year = 0;
    int month = 0;
    int day = 0;
    for (const int slot : order) {
        const ProgrammeRecord& programme = Programmes.at(slot);
        const QDate when = DateFromDayNumber(programme.Date);
        if (when.year() != year) {
            year = when.year();
            yearNode = NewNode(nullptr, QStringLiteral("year_%1").arg(year, 4, 10, QLatin1Char('0')),
                               QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
            years << yearNode;
            month = 0;
        }
        if (when.month() != month) {
            month = when.month();
            monthNode = NewNode(yearNode, NodeKeyOfMonth(when),
                                locale.toString(QDate(year, month, 1), QStringLiteral("MMMM")));
            months << monthNode;
            day = 0;
        }
        if (when.day() != day) {
            day = when.day();
            dayNode = NewNode(monthNode, NodeKeyOfDay(when), DayText(locale, when, dayFormat, english));
            if ((date != 0 && programme.Date == date) || (date == 0 && when == today))
                toSelect = dayNode;
        }
        NewNode(dayNode, QLatin1String("prog_") + QString::number(slot), ProgrammeNodeText(programme, words));
    }
    tree->addTopLevelItems(years);

    if (!list.isVisible())
        list.show();
    for (QTreeWidgetItem* node : std::as_const(months))
        MakeVisible(tree, node);
    if (toSelect) {
        MakeVisible(tree, toSelect);
        tree->setCurrentItem(toSelect);
        for (int i = 0; i < toSelect->childCount(); ++i)
            MakeVisible(tree, toSelect->child(i));
    }

    tree->setIndentation(TwipsToPixelsX(tree, TreeIndentTwips));
    tree->setFocus();
    list.NodeID.clear();
    list.plist_Click();
}

namespace {
const QLatin1String ProgrammeKeyPrefix("prog_");

std::optional<ProgrammeIdentity> ProgrammeOfKey(const QString& key)
{
    if (const int slot = frmProgList::SlotOfKey(key))
        return IdentityOf(Programmes.at(slot));
    return std::nullopt;
}

// The key a node had, for the table read anew: a programme's key names its new slot, and is empty when
// the programme is gone; a year, month or day keeps its key.
QString KeyNow(const QString& key, const std::optional<ProgrammeIdentity>& programme)
{
    if (!key.startsWith(ProgrammeKeyPrefix))
        return key;
    if (!programme)
        return {};
    const qint16 slot = FindProgramme(*programme, qint16(LeadingNumber(QStringView(key).mid(5))));
    return slot == 0 ? QString() : ProgrammeKeyPrefix + QString::number(slot);
}

void CollectBranches(const QTreeWidgetItem* node, QSet<QString>& expanded, QSet<QString>& collapsed)
{
    if (node->childCount() > 0)
        (node->isExpanded() ? expanded : collapsed).insert(frmProgList::NodeKey(node));
    for (int i = 0; i < node->childCount(); ++i)
        CollectBranches(node->child(i), expanded, collapsed);
}

void OpenBranches(QTreeWidgetItem* node, const TreeView& view)
{
    const QString key = frmProgList::NodeKey(node);
    if (view.expanded.contains(key))
        node->setExpanded(true);
    else if (view.collapsed.contains(key))
        node->setExpanded(false);
    for (int i = 0; i < node->childCount(); ++i)
        OpenBranches(node->child(i), view);
}
} // namespace

TreeView KeepTreeView()
{
    TreeView view;
    const frmProgList* list = frmProgList::Loaded();
    if (!list)
        return view;
    QTreeWidget* tree = list->plist;
    view.currentKey = frmProgList::NodeKey(tree->currentItem());
    view.nodeID = list->NodeID;
    view.currentProgramme = ProgrammeOfKey(view.currentKey);
    view.nodeIDProgramme = ProgrammeOfKey(view.nodeID);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectBranches(tree->topLevelItem(i), view.expanded, view.collapsed);
    view.scroll = tree->verticalScrollBar()->value();
    return view;
}

void RestoreTreeView(const TreeView& view)
{
    frmProgList& list = frmProgList::Load();
    QTreeWidget* tree = list.plist;
    const QString current = KeyNow(view.currentKey, view.currentProgramme);
    const QString nodeID = KeyNow(view.nodeID, view.nodeIDProgramme);
    if (ProgrammeCount() == 0) {
        tree->clear();
    } else {
        FillProgrammeTree(0);
        const QSignalBlocker quiet(tree);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            OpenBranches(tree->topLevelItem(i), view);
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !current.isEmpty(); ++it) {
            if (frmProgList::NodeKey(*it) == current) {
                node = *it;
                break;
            }
        }
        tree->setCurrentItem(node);
        tree->verticalScrollBar()->setValue(view.scroll);
    }
    list.NodeID = nodeID;
    list.plist_Click();
}

QString DefaultChannelID(const QString& channelText)
{
    if (channelText.isEmpty())
        return {};
    // Character by character, so that the ID keeps its length: "ß" has no single capital.
    QString id;
    for (const char32_t c : LeftCharacters(channelText, 4).toUcs4())
        id += QStringView(QChar::fromUcs4(QChar::toUpper(c)));
    while (CharacterCount(id) < 4)
        id += QLatin1Char('X');
    return id;
}

qint16 ResolveChannel(const QString& name)
{
    if (const qint16 slot = ChannelWithName(name))
        return slot;
    if (const qint16 slot = ChannelWithID(name))
        return slot;

    QPointer<frmAddChnl> dialog = new frmAddChnl(QApplication::activeWindow());
    dialog->txtName->setText(name);
    dialog->txtID->setText(DefaultChannelID(name));
    dialog->txtNumber->clear();
    const bool added = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return -1; // unloaded while it was open, as when the program shuts down

    const bool userAbort = dialog->UserAbort;
    const QString newName = TrimBlanks(dialog->txtName->text());
    const QString id = dialog->txtID->text();
    const QString numberText = dialog->txtNumber->text();
    delete dialog;

    if (userAbort) {
        ShowMessage(QCoreApplication::translate(
                        "ProgrammeM",
                        "You must either choose an existing channel, or add a definition for a new "
                        "channel."),
                    MessageIcon::Warning);
        return -1;
    }
    // Only entries confirmed with "&Add" make a channel; a dialog closed any other way adds none.
    // A failed save has been told to the user already, and the channel stays in the table.
    if (added)
        AddChannel(newName, id, numberText);
    return -1;
}

namespace {
// Removes the programmes from progs.txt as it is on disk now, and rebuilds the tree from what was saved.
void Delete(const QList<qint16>& chosenSlots)
{
    // A failed save has been told already; the table keeps the deletion and the next save writes it.
    SaveProgrammeChange(ProgrammeChange{chosenSlots, std::nullopt});
    if (ProgrammeCount() == 0) {
        // The rebuild leaves an empty table's tree alone, which would go on listing the programmes
        // just deleted.
        if (frmProgList* list = frmProgList::Loaded()) {
            list->plist->clear();
            list->NodeID.clear();
            list->plist_Click();
        }
    }
    FillProgrammeTree(0);
}
} // namespace

void DeleteProgramme(qint16 slot)
{
    const MessageAnswer answer =
        ShowMessage(QCoreApplication::translate("ProgrammeM", "Are you sure you want to delete \"%1\"?")
                        .arg(Programmes.at(slot).Name),
                    MessageIcon::Question, MessageButtons::YesNo, true);
    if (answer != MessageAnswer::Yes)
        return;
    Delete({slot});
}

void DeleteProgrammes(const QList<qint16>& chosen, const QString& what)
{
    std::vector<bool> doomed(Programmes.size(), false);
    qsizetype count = 0;
    for (const qint16 slot : chosen) {
        if (slot >= 1 && slot <= ProgrammeCount() && !doomed[size_t(slot)]) {
            doomed[size_t(slot)] = true;
            ++count;
        }
    }
    if (count == 0)
        return;
    if (count == 1) {
        DeleteProgramme(qint16(std::find(doomed.begin(), doomed.end(), true) - doomed.begin()));
        return;
    }
    const MessageAnswer answer = ShowMessage(
        QCoreApplication::translate("ProgrammeM", "Delete the %1 programmes of %2?").arg(count).arg(what),
        MessageIcon::Question, MessageButtons::YesNo, true);
    if (answer != MessageAnswer::Yes)
        return;
    QList<qint16> chosenSlots;
    chosenSlots.reserve(count);
    for (qsizetype slot = 1; slot < Programmes.size(); ++slot) {
        if (doomed[size_t(slot)])
            chosenSlots << qint16(slot);
    }
    Delete(chosenSlots);
}

namespace {
// Loads the editor over the list window, which is hidden while it is open.
frmProgEdit& LoadEditor()
{
    if (frmProgEdit* open = frmProgEdit::Loaded())
        open->Unload();
    return *new frmProgEdit(frmProgList::Loaded());
}

void ShowEditor(frmProgEdit& editor)
{
    CentreOnScreen(&editor);
    editor.show();
    editor.repaint();
    editor.activateWindow();
    frmProgEdit::FocusWithEndKey(editor.txtName);
}
} // namespace

void NewProgramme()
{
    frmProgEdit& editor = LoadEditor();
    editor.setWindowTitle(QCoreApplication::translate("ProgrammeM", "Add new programme"));
    editor.btnAccept->setText(QCoreApplication::translate("ProgrammeM", "&Add"));
    editor.Tag = QStringLiteral("-1");
    editor.txtName->clear();
    editor.txtStart->clear();
    editor.txtEnd->clear();
    editor.SetCalendarDate(Today());
    editor.selChannel->setCurrentIndex(-1);
    editor.chkImportant->setChecked(false);
    ShowEditor(editor);
}

void EditProgramme(qint16 slot)
{
    const ProgrammeRecord& programme = Programmes.at(slot);
    frmProgEdit& editor = LoadEditor();
    editor.setWindowTitle(QCoreApplication::translate("ProgrammeM", "Edit programme %1").arg(slot));
    editor.btnAccept->setText(QCoreApplication::translate("ProgrammeM", "&Update"));
    editor.Tag = QString::number(slot);
    // A name from an older import can hold control characters that no file can carry: shown as blanks,
    // it is stored as the user sees it.
    editor.txtName->setText(ControlsAsBlanks(programme.Name).trimmed());
    editor.txtStart->setText(EveningClockText(programme.Start));
    editor.txtEnd->setText(EveningClockText(programme.End));
    editor.SetCalendarDate(DateFromDayNumber(programme.Date));
    const QString channelName = Channels.at(programme.Channel).Name;
    editor.selChannel->setCurrentIndex(-1);
    for (int i = 0; i < editor.selChannel->count(); ++i) {
        if (SameNameIgnoringCase(editor.selChannel->itemText(i), channelName)) {
            editor.selChannel->setCurrentIndex(i);
            break;
        }
    }
    // A channel ID that the programme file gave and no channel has yet: shown as it was written, so
    // that accepting offers to add that channel.
    if (programme.Channel == 0 && !programme.UnknownChannelID.isEmpty())
        editor.selChannel->setEditText(programme.UnknownChannelID);
    editor.chkImportant->setChecked(programme.Important);
    ShowEditor(editor);
}

namespace {
bool Refuse(const QString& text, QWidget* control)
{
    ShowMessage(text, MessageIcon::Warning);
    frmProgEdit::FocusWithEndKey(control);
    return false;
}

// The next start-up would drop a programme that the guide cannot show, so it is not stored at all.
// The focus goes to the time that is to be changed: the start for a programme on after 4am, else the
// end.
bool RefuseUnshowable(const QString& name, qint32 start, qint32 end, frmProgEdit& editor)
{
    const GuideSpan span = CheckGuideSpan(start, end);
    if (span == GuideSpan::Fits)
        return true;
    //: Ends "... before it starts at %3; so it %4." and the editor's messages about a programme outside the
    //: guide.
    const QString outcome = QCoreApplication::translate("ProgrammeM", "cannot be added to the guide");
    if (span == GuideSpan::TooLate)
        return Refuse(GuideDropMessage(span, name, ClippedDuration(start, end), outcome), editor.txtStart);
    if (end < start)
        return Refuse(
            QCoreApplication::translate("ProgrammeM",
                                        "The programme \"%1\" ends at %2, before it starts at %3; so it %4.")
                .arg(QuotedInMessage(name), EveningClockText(end), EveningClockText(start), outcome),
            editor.txtEnd);
    return Refuse(GuideDropMessage(span, name, ClippedDuration(start, end), outcome), editor.txtEnd);
}

// A programme that overlaps another of its evening still gets its own box, in a lane of the row; the
// user is asked all the same, as two wanted programmes at once usually mean a clash to settle.
bool StoreDespiteOverlaps(const ProgrammeRecord& programme, int slot)
{
    // A box names the first few; a table of one evening's duplicates could fill the screen.
    constexpr int Named = 5;
    QStringList overlapped;
    int unnamed = 0;
    for (int other = 1; other <= ProgrammeCount(); ++other) {
        const ProgrammeRecord& existing = Programmes.at(other);
        if (other == slot || !ProgrammesOverlap(programme, existing))
            continue;
        if (overlapped.size() == Named) {
            ++unnamed;
            continue;
        }
        overlapped << QCoreApplication::translate("ProgrammeM", "\t\"%1\" on %2, %3")
                          .arg(existing.Name, ProgrammeChannelName(existing), ProgrammeTimesText(existing));
    }
    if (overlapped.isEmpty())
        return true;
    if (unnamed > 0)
        overlapped << QCoreApplication::translate("ProgrammeM", "\tand %1 more").arg(unnamed);
    const QString text =
        QCoreApplication::translate("ProgrammeM",
                                    "\"%1\" overlaps %2 on the same evening:\r\n%3\r\n\r\nStore it anyway?")
            .arg(programme.Name,
                 //: %2 of "\"%1\" overlaps %2 on the same evening: ..."; "other programmes" when there are
                 //: more.
                 overlapped.size() == 1 ? QCoreApplication::translate("ProgrammeM", "another programme")
                                        : QCoreApplication::translate("ProgrammeM", "other programmes"),
                 overlapped.join(QStringLiteral("\r\n")));
    return ShowMessage(text, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}
} // namespace

bool AcceptProgramme()
{
    frmProgEdit* editor = frmProgEdit::Loaded();
    if (!editor)
        return false;

    const QString name = TrimBlanks(editor->txtName->text());
    if (name.isEmpty()) {
        ShowMessage(QCoreApplication::translate("ProgrammeM", "Oops! No programme name."),
                    MessageIcon::Warning);
        editor->txtName->setFocus();
        return false;
    }
    // The programme file must be able to carry the name and read it back as typed; a file becomes
    // UTF-8 when its code page lacks a character, so only what no encoding can carry is refused.
    if (const std::optional<char32_t> c = FirstUnwritableCharacter(name))
        return Refuse(QCoreApplication::translate(
                          "ProgrammeM",
                          "The programme name cannot contain %1, since the programme file has no way "
                          "to write it.")
                          .arg(DescribeCharacter(*c)),
                      editor->txtName);

    const qint16 start = ParseEveningTime(editor->txtStart->text(), QStringLiteral("start"));
    if (start == -1) {
        frmProgEdit::FocusWithEndKey(editor->txtStart);
        return false;
    }
    const qint16 end = ParseEveningTime(editor->txtEnd->text(), QStringLiteral("end"));
    if (end == -1) {
        frmProgEdit::FocusWithEndKey(editor->txtEnd);
        return false;
    }
    if (!RefuseUnshowable(name, start, end, *editor))
        return false;

    // Eight characters of name for every half hour, fractions kept.
    const double limit = (end - start) / 30.0 * 8;
    if (CharacterCount(name) > limit) {
        const MessageAnswer answer = ShowMessage(
            QCoreApplication::translate(
                "ProgrammeM", "The programme name \"%1\" may be too long.\r\nWould you like to change it "
                              "to be something shorter?")
                .arg(name),
            MessageIcon::Question, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            frmProgEdit::FocusWithEndKey(editor->txtName);
            return false;
        }
    }

    const qint32 date = DayNumberFromDate(editor->calWhen->selectedDate());
    if (date < DayNumberFromDate(Today())) {
        const MessageAnswer answer = ShowMessage(
            QCoreApplication::translate(
                "ProgrammeM", "You are setting the date of a programme in the past. Is this intentional?"),
            MessageIcon::Question, MessageButtons::YesNo, true);
        if (answer != MessageAnswer::Yes) {
            editor->calWhen->setFocus();
            return false;
        }
    }

    const QPointer<frmProgEdit> open = editor;
    const qint16 channel = ResolveChannel(TrimBlanks(editor->selChannel->currentText()));
    if (!open)
        return false; // unloaded while the new-channel dialog was open, as at shut-down
    if (channel == -1) {
        editor->selChannel->setFocus();
        return false;
    }
    const bool important = editor->chkImportant->isChecked();

    double slot = RoundHalfEven(LeadingNumber(editor->Tag));
    if (slot != -1 && (slot < 1 || slot > ProgrammeCount())) {
        ShowMessage(QCoreApplication::translate(
                        "ProgrammeM",
                        "The stored reference for the programme you are editing is out of range. This "
                        "programme will be added as a NEW programme."),
                    MessageIcon::Warning);
        slot = -1;
    }
    const ProgrammeRecord programme{date, start, end, channel, name, important};
    // A full table takes no new programme whatever the answer, so it is not asked about.
    const bool tableFull = slot == -1 && ProgrammeCount() >= MaxTableSlot;
    if (!tableFull && !StoreDespiteOverlaps(programme, int(slot))) {
        frmProgEdit::FocusWithEndKey(editor->txtStart);
        return false;
    }
    // Stored into progs.txt as it is on disk now. A failed save has been told already; the programme
    // stays in the table and in the guide, and the next save that works writes it.
    const QList<qint16> replaced = slot == -1 ? QList<qint16>{} : QList<qint16>{qint16(slot)};
    if (!SaveProgrammeChange(ProgrammeChange{replaced, programme}))
        return false;
    LastEditedDate = date;
    return true;
}

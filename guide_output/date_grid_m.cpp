#include "guide_output/date_grid_m.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide/run_state.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_output/drawing_surface.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <array>
#include <limits>
#include <map>

float GridRight = 0;
float GridBottom = 0;

namespace {
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] { GridRight = GridBottom = 0; });

// The lengths of one drawing, in millimetres held in single precision like the page size itself.
struct GridGeometry
{
    float W;  // one hour column
    float H;  // one evening's row
    float M;  // one minute of programme time
    float X0; // the 7pm line

    float X(float minute) const { return X0 + M * minute; }
    float RowTop(int row) const { return 30 + row * H; }
};

// Pen widths in device pixels. On the printer they grow with its resolution; where the printer's
// pixels are exactly twice the size of the screen's the preview's own widths serve.
struct Pens
{
    double P1; // header band's lower line, date column's right line
    double P0; // dotted hour and row lines
    double P2; // programme boxes
    double P3; // outer frame
};

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor ProgrammeGrey(245, 245, 245);
const QColor ImportantGrey(230, 230, 230);

constexpr qint32 LatestFirstEvening = 55153; // 31 December 2050
constexpr int GuideMinutes = GuideEnd - GuideStart;

// An evening's row holds at most MostLanes lanes: two lines of 5 point, the smallest a name in a lane
// is printed at, fit into a quarter of its 20 mm with room to spare.
constexpr double SmallestLaneFontSize = 5;
constexpr double SmallestFontSize = 4;

// The list of what the grid could not show, in the 20 mm below it: 7 point reads well on paper at
// arm's length, and gives four lines in three columns between the frame and the 5 mm or so at the
// paper's edge that a printer cannot reach.
constexpr double HiddenListFontSize = 7;
constexpr double HiddenListGap = 1.5;
constexpr double HiddenListBottomMargin = 5;
constexpr int HiddenListColumns = 3;
constexpr double HiddenListColumnGap = 2;

// A printer that names no resolution is taken to have 300 dpi, and the drawing says so.
double PenScale(DrawingSurface& surface, int previewResolution, bool& resolutionAssumed)
{
    if (!surface.IsPrinter())
        return 1;
    const std::optional<qint16> held = ToInt16(surface.DeviceResolutionX());
    if (!held)
        throw GuideError(QCoreApplication::translate("DateGridM", "Overflow"), ErrorNumber::Overflow,
                         QStringLiteral("DateGridM"));
    int c = *held;
    if (c == 0) {
        resolutionAssumed = true;
        c = 300;
    }
    const int d = previewResolution;
    return (1.0 / d) * c * 2;
}

Pens PensFor(double a)
{
    if (a == 1)
        return {2, 1, 3, 4};
    return {a, 1, 1.25 * a, 1.75 * a};
}

void BeginPage(DrawingSurface& surface)
{
    if (surface.IsPrinter()) {
        // The first output begins the printed document; the tiny white box makes sure the page has
        // something on it even when nothing else is drawn.
        surface.PrintText(QString(), TextEnd::NewLine);
        surface.LineFilledBox(QPointF(0, 0), QPointF(1, 1), White);
        surface.SetCurrentX(0);
        surface.SetCurrentY(0);
    } else {
        surface.Cls();
    }
}

// Every label of the grid is placed by its top-left corner and ends its line.
void PrintAt(DrawingSurface& surface, double x, double y, const QString& text)
{
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.PrintText(text, TextEnd::NewLine);
}

void DrawGridLines(DrawingSurface& surface, const GridGeometry& grid, const Pens& pens)
{
    surface.SetDrawWidth(pens.P1);
    surface.Line(QPointF(20, 30), QPointF(GridRight, 30), Black);
    surface.Line(QPointF(grid.X0, 20), QPointF(grid.X0, GridBottom), Black);

    surface.SetDrawWidth(pens.P0);
    surface.SetDrawStyle(DrawStyle::Dotted);
    for (int k = 2; k <= 9; ++k) {
        const float x = 20 + k * grid.W;
        surface.Line(QPointF(x, 20), QPointF(x, GridBottom), Black);
    }
    for (int r = 1; r <= 7; ++r) {
        const float y = grid.RowTop(r);
        surface.Line(QPointF(20, y), QPointF(GridRight, y), Black);
    }
    surface.SetDrawStyle(DrawStyle::Solid);
}

// Midnight reads 0am: the hours after it count on from 0, not from 12. A language that writes the
// 24-hour clock gives its own format for the hour instead.
QString HourLabel(int k)
{
    const int h = k + 6;
    //: How the hours along the top of the guide are written: "12-hour" keeps the labels "7pm" to
    //: "3am" (midnight "0am"); any other text is a QTime format for the 24-hour clock, such as "H:mm".
    const QString format = QCoreApplication::translate("DateGridM", "12-hour");
    if (format != QLatin1String("12-hour"))
        return QTime((h + 12) % 24, 0).toString(format);
    return h < 12 ? QStringLiteral("%1pm").arg(h) : QStringLiteral("%1am").arg(h - 12);
}

void DrawHeaderLabels(DrawingSurface& surface, const GridGeometry& grid)
{
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontBold(true);
    surface.SetFontSize(18);
    const QString date = QCoreApplication::translate("DateGridM", "Date");
    PrintAt(surface, 20 + (grid.W - surface.TextWidth(date)) / 2, 21, date);
    surface.SetFontBold(false);
    for (int k = 1; k <= 9; ++k)
        PrintAt(surface, 20 + k * grid.W + 0.3, 20 + 1.3, HourLabel(k));
}

} // namespace

// "Today" rounds the clock to the nearest day, so before noon the guide still opens on last night's
// evening, which is the one a viewer in the small hours is still watching.
qint32 FirstEvening()
{
    switch (StartMode) {
    case 1:
        return RoundedDayNumber(Services().Now()) - 1;
    case 2:
        return RoundedDayNumber(Services().Now());
    case 3:
        return StartEvening;
    default:
        break;
    }
    qint32 first = LatestFirstEvening;
    for (int i = 1; i <= ProgrammeCount(); ++i) {
        if (Programmes.at(i).Date < first)
            first = Programmes.at(i).Date;
    }
    return first;
}

namespace {

// Returns the label line height D of the last row, which the programme texts are placed by.
double DrawDayLabels(DrawingSurface& surface, const GridGeometry& grid, qint32 first)
{
    const QLocale locale = QLocale::system();
    double d = 0;
    for (int r = 0; r < GuideEvenings; ++r) {
        const float top = grid.RowTop(r);
        const QDate date = DateFromDayNumber(first + r);
        const QString dayName = locale.toString(date, QStringLiteral("ddd"));
        d = surface.TextHeight(dayName);
        PrintAt(surface, 20 + (grid.W - surface.TextWidth(dayName)) / 2, top + (grid.H - 2 * d) / 2, dayName);
        const QString monthDay = locale.toString(date, QCoreApplication::translate("DateGridM", "MMM d"));
        PrintAt(surface, 20 + (grid.W - surface.TextWidth(monthDay)) / 2, top + (grid.H - 2 * d) / 2 + d,
                monthDay);
    }
    return d;
}

// Shrinks the font in half-point steps until the text leaves 0.7 mm of the box free, and its line is
// no higher than lineHeight (to a micrometre), but not below about 4 point: a text that is still too
// wide then overhangs its box on both sides. A box of the whole row has room enough for two lines of
// any size it starts from, so only a lane's text is held to a height.
void FitText(DrawingSurface& surface, const QString& text, float boxWidth,
             double lineHeight = std::numeric_limits<double>::infinity(), double smallest = SmallestFontSize)
{
    // The line's height comes first: it is one figure for all texts of a size, where a width must be
    // worked out for each text, and a lane's text is mostly held by its height.
    while ((surface.TextHeight(text) > lineHeight + 0.001 || surface.TextWidth(text) > boxWidth - 0.7) &&
           surface.FontSize() > smallest)
        surface.SetFontSize(surface.FontSize() - 0.5);
}

// A lane's text is never smaller than 5 point, so that it can be read on paper; one still too wide at
// that size is shortened with an ellipsis to its box, where it would otherwise run into the boxes
// beside it in the lane. The text as it is to be printed.
QString FitLaneText(DrawingSurface& surface, const QString& text, float boxWidth, double lineHeight)
{
    FitText(surface, text, boxWidth, lineHeight, SmallestLaneFontSize);
    if (surface.TextWidth(text) <= boxWidth - 0.7)
        return text;
    qsizetype keep = CharacterCount(text);
    QString shortened;
    do {
        shortened = LeftCharacters(text, --keep) + QChar(0x2026);
    } while (keep > 0 && surface.TextWidth(shortened) > boxWidth - 0.7);
    return shortened;
}

// Short IDs read better with a capital first letter, but the broadcasters' own initials stay capitals.
QString IdLabel(const QString& id)
{
    // The first character whole, even one beyond the basic plane.
    const qsizetype first = CharacterOffset(id, 1);
    const QString label = id.left(first) + id.mid(first).toLower();
    if (label.contains(QStringLiteral("Bbc")) || label.contains(QStringLiteral("Itv")))
        return label.toUpper();
    return label;
}

const ChannelRecord& ChannelOf(const ProgrammeRecord& programme)
{
    if (programme.Channel < 0 || programme.Channel > ChannelCount())
        throw GuideError(QCoreApplication::translate("DateGridM", "Subscript out of range"), 9,
                         QStringLiteral("DateGridM"));
    return Channels.at(programme.Channel);
}

// The part of its evening's row that a programme's box fills: the whole row, unless it overlaps
// others of the evening, when their group shares the row's height out in equal lanes. A lane is laid
// out as a row is, scaled down: the name's line ends at its middle, the channel's one label line
// (shrunk alike) below.
struct Lane
{
    float top;
    float height;
    double lineHeight; // the label line height D, shrunk with the lane
    bool shared;
};

Lane LaneOf(const GridGeometry& grid, double d, int row, const OverlapPlace& place)
{
    if (place.lanes <= 1)
        return {grid.RowTop(row), grid.H, d, false};
    const int lanes = std::min(place.lanes, MostLanes);
    const float height = grid.H / lanes;
    return {grid.RowTop(row) + place.lane * height, height, d / lanes, true};
}

// Where a programme starts and ends on the grid, in minutes from 7pm, clipped to the guide.
int GridStart(const ProgrammeRecord& programme)
{
    return std::max(0, programme.Start - GuideStart);
}

int GridEnd(const ProgrammeRecord& programme)
{
    return std::clamp(programme.End - GuideStart, 0, GuideMinutes);
}

// The box of a programme or of what stands for several, its fill and outline, with pen P2.
void DrawBox(DrawingSurface& surface, QPointF from, QPointF to, bool important)
{
    surface.SetFillStyle(FillStyle::Solid);
    surface.LineFilledBox(from, to, important ? ImportantGrey : ProgrammeGrey);
    surface.SetFillStyle(FillStyle::Transparent);
    surface.LineBox(from, to, Black);
}

void DrawProgramme(DrawingSurface& surface, const GridGeometry& grid, const ProgrammeRecord& programme,
                   const Lane& lane)
{
    const int s = GridStart(programme);
    const int e = GridEnd(programme);
    const double d = lane.lineHeight;
    const double textHeight = lane.shared ? d : std::numeric_limits<double>::infinity();

    const float x1 = grid.X(s);
    const float y1 = lane.top;
    const float x2 = grid.X(e);
    const float y2 = y1 + lane.height;
    DrawBox(surface, QPointF(x1, y1), QPointF(x2, y2), programme.Important);

    const float boxWidth = (e - s) * grid.M;
    const auto fit = [&](const QString& text) {
        if (lane.shared)
            return FitLaneText(surface, text, boxWidth, textHeight);
        FitText(surface, text, boxWidth);
        return text;
    };
    surface.SetFontName(QStringLiteral("Times New Roman"));
    surface.SetFontSize(16);
    QString text = fit(programme.Name);
    PrintAt(surface, x1 + (boxWidth - surface.TextWidth(text)) / 2,
            y1 + (lane.height - 2 * d) / 2 + d - surface.TextHeight(text), text);

    surface.SetFontBold(false);
    surface.SetFontItalic(true);
    surface.SetFontSize(16);
    const ChannelRecord& channel = ChannelOf(programme);
    text = channel.Name;
    FitText(surface, text, boxWidth, textHeight);
    if (surface.FontSize() < 8) {
        surface.SetFontSize(16);
        text = fit(IdLabel(channel.ID));
    } else {
        text = fit(text);
    }
    PrintAt(surface, x1 + (boxWidth - surface.TextWidth(text)) / 2,
            y1 + (lane.height - 2 * d) / 2 + 2 * d - surface.TextHeight(text), text);

    surface.SetFontItalic(false);
    surface.SetFontBold(true);
}

// A programme that ends before it starts, or starts after 4am, has no place in the grid. The data
// files never hold one, but a typed entry can; it is left out rather than drawn across the frame.
bool HasPlaceInGrid(const ProgrammeRecord& programme)
{
    return GridStart(programme) <= GridEnd(programme);
}

// The lanes of one crowded group, and which of its programmes have none.
struct LaneChoice
{
    std::vector<OverlapPlace> places;
    std::vector<bool> hidden;
};

// Minutes of a lane that its programmes take, each from its start to its end: they never overlap.
using LaneTimes = std::map<int, int>;

bool IsFree(const LaneTimes& lane, int start, int end)
{
    const auto after = lane.lower_bound(end);
    return after == lane.begin() || std::prev(after)->second <= start;
}

// A group that needs more lanes than a row holds gives its lanes to the important programmes first,
// for those are the ones the household plans the evening by; then to the rest, each group in order of
// start, each programme the topmost lane free for its whole time. Without an important one this is
// the lanes the group has anyway, cut off after the last lane.
void PlaceCrowdedGroup(const QList<ProgrammeRecord>& shown, std::vector<int> members, LaneChoice& choice)
{
    std::stable_partition(members.begin(), members.end(), [&shown](int i) { return shown.at(i).Important; });
    std::array<LaneTimes, MostLanes> lanes;
    for (const int i : members) {
        const int s = GridStart(shown.at(i));
        const int e = GridEnd(shown.at(i));
        const auto free = std::find_if(lanes.begin(), lanes.end(),
                                       [s, e](const LaneTimes& lane) { return IsFree(lane, s, e); });
        if (free == lanes.end()) {
            choice.hidden[size_t(i)] = true;
            continue;
        }
        free->emplace(s, e);
        choice.places[size_t(i)] = OverlapPlace{int(free - lanes.begin()), MostLanes};
    }

    // The last lane counts "+N more" over every stretch of time that programmes without a lane fill, so
    // what it holds there is counted too; that can widen a stretch over the next one in the lane.
    for (bool widened = true; widened;) {
        widened = false;
        LaneTimes stretches;
        for (const int i : members) {
            if (!choice.hidden[size_t(i)])
                continue;
            int s = GridStart(shown.at(i));
            int e = GridEnd(shown.at(i));
            auto next = stretches.lower_bound(s);
            if (next != stretches.begin() && std::prev(next)->second > s)
                next = std::prev(next);
            while (next != stretches.end() && next->first < e) {
                s = std::min(s, next->first);
                e = std::max(e, next->second);
                next = stretches.erase(next);
            }
            stretches.emplace(s, e);
        }
        for (const int i : members) {
            if (choice.hidden[size_t(i)] || choice.places[size_t(i)].lane != MostLanes - 1)
                continue;
            if (!IsFree(stretches, GridStart(shown.at(i)), GridEnd(shown.at(i)))) {
                choice.hidden[size_t(i)] = true;
                widened = true;
            }
        }
    }
}

LaneChoice ChooseLanes(const QList<ProgrammeRecord>& shown)
{
    LaneChoice choice{PlaceInLanes(shown), std::vector<bool>(size_t(shown.size()), false)};
    const bool crowded = std::any_of(choice.places.begin(), choice.places.end(),
                                     [](const OverlapPlace& place) { return place.lanes > MostLanes; });
    if (!crowded)
        return choice;
    for (std::vector<int>& group : OverlapGroups(shown)) {
        if (choice.places[size_t(group.front())].lanes > MostLanes)
            PlaceCrowdedGroup(shown, std::move(group), choice);
    }
    return choice;
}

// "+N more" on one line centred in the box. A box too narrow for that at 5 point (a quarter of an hour)
// puts the count above "more", two lines as the names and channels beside it, since "+N" alone does not
// say what it counts; only where even the word will not fit is the count left alone.
void DrawMoreText(DrawingSurface& surface, const QString& count, float x1, float boxWidth, const Lane& lane)
{
    const QString more = QCoreApplication::translate("DateGridM", " more");
    const QString text = count + more;
    const auto fits = [&](const QString& line) { return surface.TextWidth(line) <= boxWidth - 0.7; };
    surface.SetFontSize(16);
    FitText(surface, text, boxWidth, lane.lineHeight, SmallestLaneFontSize);
    if (fits(text)) {
        PrintAt(surface, x1 + (boxWidth - surface.TextWidth(text)) / 2,
                lane.top + (lane.height - surface.TextHeight(text)) / 2, text);
        return;
    }
    const QString word = more.trimmed();
    surface.SetFontSize(16);
    FitText(surface, word, boxWidth, lane.lineHeight, SmallestLaneFontSize);
    if (fits(word) && fits(count)) {
        // The two lines centred in the lane by their own height, which at 5 point may be more than
        // the lane's line height.
        const double top =
            lane.top + (lane.height - surface.TextHeight(count) - surface.TextHeight(word)) / 2;
        PrintAt(surface, x1 + (boxWidth - surface.TextWidth(count)) / 2, top, count);
        PrintAt(surface, x1 + (boxWidth - surface.TextWidth(word)) / 2, top + surface.TextHeight(count),
                word);
        return;
    }
    surface.SetFontSize(16);
    const QString alone = FitLaneText(surface, count, boxWidth, lane.lineHeight);
    PrintAt(surface, x1 + (boxWidth - surface.TextWidth(alone)) / 2,
            lane.top + (lane.height - surface.TextHeight(alone)) / 2, alone);
}

// The last lane of a crowded evening counts what it cannot show: one box for each stretch of time
// that such programmes fill, "+N more" in it in the name's style, one line centred in the lane.
void DrawMoreBoxes(DrawingSurface& surface, const GridGeometry& grid, double d, qint32 first,
                   const QList<ProgrammeRecord>& hidden)
{
    QList<ProgrammeRecord> byStart = hidden;
    std::stable_sort(byStart.begin(), byStart.end(), [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
        return a.Date != b.Date ? a.Date < b.Date : a.Start < b.Start;
    });
    const OverlapPlace last{MostLanes - 1, MostLanes};
    for (qsizetype i = 0; i < byStart.size();) {
        const qint32 date = byStart.at(i).Date;
        const int s = GridStart(byStart.at(i));
        int e = GridEnd(byStart.at(i));
        bool important = byStart.at(i).Important;
        qsizetype j = i + 1;
        for (; j < byStart.size() && byStart.at(j).Date == date && GridStart(byStart.at(j)) < e; ++j) {
            e = std::max(e, GridEnd(byStart.at(j)));
            important = important || byStart.at(j).Important;
        }
        const Lane lane = LaneOf(grid, d, date - first, last);
        const float x1 = grid.X(s);
        const float boxWidth = (e - s) * grid.M;
        // An important programme among them darkens the box as it would its own.
        DrawBox(surface, QPointF(x1, lane.top), QPointF(grid.X(e), lane.top + lane.height), important);
        surface.SetFontName(QStringLiteral("Times New Roman"));
        DrawMoreText(surface, QStringLiteral("+%1").arg(j - i), x1, boxWidth, lane);
        i = j;
    }
}

// Programmes are drawn in table order, each in its lane: overlapping programmes share their evening's
// row instead of one box hiding another. Returns the programmes that a crowded evening has no lane for.
QList<ProgrammeRecord> DrawProgrammes(DrawingSurface& surface, const GridGeometry& grid, const Pens& pens,
                                      double d, qint32 first)
{
    QList<ProgrammeRecord> shown;
    for (int i = 1; i <= ProgrammeCount(); ++i) {
        const ProgrammeRecord& programme = Programmes.at(i);
        if (programme.Date >= first && programme.Date <= first + GuideEvenings - 1 &&
            HasPlaceInGrid(programme))
            shown << programme;
    }
    const LaneChoice lanes = ChooseLanes(shown);

    surface.SetDrawWidth(pens.P2);
    surface.SetFontBold(true);
    QList<ProgrammeRecord> hidden;
    for (int i = 0; i < shown.size(); ++i) {
        const ProgrammeRecord& programme = shown.at(i);
        if (lanes.hidden[size_t(i)])
            hidden << programme;
        else
            DrawProgramme(surface, grid, programme,
                          LaneOf(grid, d, programme.Date - first, lanes.places[size_t(i)]));
    }
    DrawMoreBoxes(surface, grid, d, first, hidden);
    return hidden;
}

// In order of evening and start, as a reader looks for them.
QList<ProgrammeRecord> ByEveningAndStart(QList<ProgrammeRecord> programmes)
{
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
                         return a.Date != b.Date ? a.Date < b.Date : a.Start < b.Start;
                     });
    return programmes;
}

// The most characters, up to most, that a text made by shortened can keep and still be at most width
// wide, found by halving: a name may be long. shortened(most) is known not to fit.
template <typename Shortened>
qsizetype MostThatFit(DrawingSurface& surface, qsizetype most, double width, Shortened shortened)
{
    qsizetype fits = 0;
    qsizetype tooLong = most;
    while (tooLong - fits > 1) {
        const qsizetype keep = (fits + tooLong) / 2;
        if (surface.TextWidth(shortened(keep)) <= width)
            fits = keep;
        else
            tooLong = keep;
    }
    return fits;
}

// The entry of a hidden programme that fits a column of the list below the grid: the name is
// shortened with an ellipsis, so that the evening, channel and times stay whole; only where they
// alone are too wide is the entry cut at its end.
QString FittedHiddenEntry(DrawingSurface& surface, const ProgrammeRecord& programme, double width)
{
    const QString whole = HiddenProgrammeText(programme, programme.Name);
    if (surface.TextWidth(whole) <= width)
        return whole;
    const auto withName = [&](qsizetype keep) {
        return HiddenProgrammeText(programme, LeftCharacters(programme.Name, keep) + QChar(0x2026));
    };
    const QString named = withName(MostThatFit(surface, CharacterCount(programme.Name), width, withName));
    if (surface.TextWidth(named) <= width)
        return named;
    const auto cut = [&](qsizetype keep) { return LeftCharacters(whole, keep) + QChar(0x2026); };
    return cut(MostThatFit(surface, CharacterCount(whole), width, cut));
}

// Below the grid the page has room for a few lines in small print: whoever reads the sheet on the
// fridge learns there what each "+N more" holds, not only whoever saw the message. The list reads
// down its columns in order of evening and start, under a heading, and counts what does not fit.
void DrawHiddenList(DrawingSurface& surface, const QList<ProgrammeRecord>& hidden)
{
    if (hidden.isEmpty())
        return;
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontSize(HiddenListFontSize);
    surface.SetFontBold(false);
    surface.SetFontItalic(false);
    const double lineHeight = surface.TextHeight(QStringLiteral("0"));
    const double top = GridBottom + HiddenListGap;
    const int rows = std::max(1, int((PageHeight - HiddenListBottomMargin - top) / lineHeight));
    const double columnWidth = (GridRight - 20) / HiddenListColumns;
    const qsizetype places = qsizetype(rows) * HiddenListColumns - 1; // the heading takes the first
    const qsizetype named = hidden.size() <= places ? hidden.size() : places - 1;
    const auto slotAt = [&](qsizetype slot) {
        return QPointF(20 + double(slot / rows) * columnWidth, top + double(slot % rows) * lineHeight);
    };

    surface.SetFontBold(true);
    const QPointF heading = slotAt(0);
    PrintAt(surface, heading.x(), heading.y(),
            QCoreApplication::translate("DateGridM", "Not in the grid, counted as \"+N more\":"));
    surface.SetFontBold(false);
    for (qsizetype i = 0; i < named; ++i) {
        const QPointF at = slotAt(i + 1);
        PrintAt(surface, at.x(), at.y(),
                FittedHiddenEntry(surface, hidden.at(i), columnWidth - HiddenListColumnGap));
    }
    if (named < hidden.size()) {
        const QPointF at = slotAt(named + 1);
        PrintAt(surface, at.x(), at.y(),
                QCoreApplication::translate("DateGridM", "and %1 more").arg(hidden.size() - named));
    }
}

// Drawn last, so that it lies over the ends of every other line and box.
void DrawFrame(DrawingSurface& surface, const Pens& pens)
{
    surface.SetDrawWidth(pens.P3);
    surface.SetDrawStyle(DrawStyle::Solid);
    surface.LineBox(QPointF(20, 20), QPointF(GridRight, GridBottom), Black);
}

void DrawPreviewNotice(DrawingSurface& surface, const QString& outOfDate)
{
    surface.SetCurrentX(1);
    surface.SetCurrentY(8);
    surface.SetFontName(QStringLiteral("Times New Roman"));
    surface.SetFontSize(12);
    surface.SetFontBold(true);
    surface.SetFontItalic(false);
    surface.PrintText(QCoreApplication::translate("DateGridM", "This is "));
    surface.SetFontItalic(true);
    surface.PrintText(AppTitle);
    surface.SetFontItalic(false);
    surface.PrintText(QCoreApplication::translate("DateGridM", ", by "));
    surface.SetFontItalic(true);
    surface.PrintText(QStringLiteral("Quillond"));
    surface.SetFontItalic(false);
    surface.PrintText(QCoreApplication::translate("DateGridM", ". For support, please visit: "));

    surface.SetFontName(QStringLiteral("Courier New"));
    const double u1 = surface.CurrentX();
    const double v = surface.CurrentY();
    surface.PrintText(SupportAddress);
    const double u2 = surface.CurrentX();
    surface.PrintText(QString(), TextEnd::NewLine);

    surface.SetFontBold(false);
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontSize(8);
    surface.SetCurrentX(1.3);
    surface.SetCurrentY(surface.CurrentY() - 1);
    surface.PrintText(QCoreApplication::translate(
                          "DateGridM", "[this message is faculative and will not appear in your printouts]"),
                      TextEnd::NewLine);

    surface.SetDrawWidth(2);
    surface.Line(QPointF(u1, v + 4), QPointF(u2, v + 4), Black);

    // The household's printed sheet is worth a word of its own, on the preview only.
    if (!outOfDate.isEmpty()) {
        surface.SetFontBold(true);
        surface.SetCurrentX(1.3);
        surface.SetCurrentY(v + 8);
        surface.PrintText(outOfDate, TextEnd::NewLine);
        surface.SetFontBold(false);
    }
}
} // namespace

QString HiddenProgrammeText(const ProgrammeRecord& programme, const QString& name)
{
    QString text = QCoreApplication::translate("DateGridM", "%1: \"%2\" on %3, %4")
                       .arg(QLocale::system().toString(DateFromDayNumber(programme.Date),
                                                       QCoreApplication::translate("DateGridM", "ddd d MMM")),
                            name, ProgrammeChannelName(programme), ProgrammeTimesText(programme));
    if (programme.Important)
        text += QCoreApplication::translate("DateGridM", " (important)");
    return text;
}

DrawnGrid DrawDateGrid(DrawingSurface& surface, qint32 firstEvening, const QString& printedNotice,
                       int previewResolution)
{
    DrawnGrid drawn;
    const Pens pens = PensFor(PenScale(surface, previewResolution, drawn.resolutionAssumed));
    BeginPage(surface);
    surface.SetFontTransparent(true);
    if (surface.IsPrinter())
        surface.SetTransparentBackground();
    surface.SetScaleMode(ScaleMode::Millimetre);

    GridRight = PageWidth - 20;
    GridBottom = PageHeight - 20;
    GridGeometry grid{};
    grid.W = (GridRight - 20) / 10;
    grid.H = (GridBottom - 10) / 9;
    grid.M = grid.W / 60;
    grid.X0 = 20 + grid.W;

    DrawGridLines(surface, grid, pens);
    DrawHeaderLabels(surface, grid);
    const double d = DrawDayLabels(surface, grid, firstEvening);
    drawn.hidden = ByEveningAndStart(DrawProgrammes(surface, grid, pens, d, firstEvening));
    DrawFrame(surface, pens);
    DrawHiddenList(surface, drawn.hidden);
    if (!surface.IsPrinter())
        DrawPreviewNotice(surface, printedNotice);
    return drawn;
}

#include "GridView.h"

#include "AddressListModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QHoverEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QSet>
#include <QStaticText>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace GridViewLocal {

// A width of -1 in a layout means the grid's standard width.
constexpr int kStandardWidth = 150;

// A scroll bar that paints again only when its slider, its pages or the end of its range
// moved: paging through a long list moves the slider by less than a pixel most of the time.
class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override {
        // A paint still pending shows the new value anyway; a bar that looks as it was
        // painted needs none.
        if (change == SliderValueChange && m_painted && Look() == m_look)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        m_look = Look();
        m_painted = true;
    }

private:
    // What a value change can alter in the bar's look: the parts' places, and the arrow
    // buttons, which the style draws disabled at either end of the range.
    struct BarLook {
        QRect slider;
        QRect addPage;
        QRect subPage;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const BarLook&) const = default;
    };
    BarLook Look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        const QStyle* s = style();
        return {s->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                s->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, this),
                s->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubPage, this),
                value() == minimum(), value() == maximum()};
    }

    BarLook m_look;
    bool m_painted = false;
};

// The digits of a font as glyphs with their advances, so that a number is drawn without laying
// it out: a paged list shows numbers never drawn before, and laying out a text costs more than
// drawing it. Used only where the font lays every pair of digits out glyph after glyph at the
// digits' own advances (no kerning, no other glyphs), which is checked once per font against
// the layout; elsewhere the caller lays the number out as any other text.
class DigitGlyphs {
public:
    static constexpr qsizetype kMaxDigits = 12;

    static bool IsNumber(QStringView text) {
        if (text.isEmpty() || text.size() > kMaxDigits)
            return false;
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    }

    // Looks the digits up where the font is not the one of before; false where they cannot
    // stand in for the layout.
    bool SetFont(const QFont& font) {
        if (m_known && font == m_font && font.resolveMask() == m_font.resolveMask())
            return m_usable;
        m_font = font;
        m_known = true;
        m_raw = QRawFont::fromFont(font);
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(QStringLiteral("0123456789"));
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
        m_usable = glyphs.size() == 10 && advances.size() == 10;
        for (int d = 0; m_usable && d < 10; ++d) {
            m_glyph[d] = glyphs[d];
            m_advance[d] = advances[d].x();
            m_usable = glyphs[d] != 0;
        }
        const QFontMetricsF metrics(font);
        m_ascent = metrics.ascent();
        m_height = metrics.height();
        m_usable = m_usable && LaysOutAsGlyphs();
        return m_usable;
    }
    bool Usable() const { return m_usable; }
    qreal Ascent() const { return m_ascent; }
    qreal Height() const { return m_height; }
    qreal Width(QStringView digits) const {
        qreal width = 0;
        for (QChar c : digits)
            width += m_advance[c.unicode() - '0'];
        return width;
    }
    // The number's glyphs from x = 0 on the base line y = 0.
    const QGlyphRun& Run(QStringView digits) {
        // The run lets go of the lists, so that they are filled again in place.
        m_run.setGlyphIndexes({});
        m_run.setPositions({});
        m_glyphs.resize(digits.size());
        m_positions.resize(digits.size());
        qreal at = 0;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            const int d = digits[i].unicode() - '0';
            m_glyphs[i] = m_glyph[d];
            m_positions[i] = QPointF(at, 0);
            at += m_advance[d];
        }
        m_run.setRawFont(m_raw);
        m_run.setGlyphIndexes(m_glyphs);
        m_run.setPositions(m_positions);
        return m_run;
    }

private:
    // Every pair of digits, laid out as a text is, lies glyph after glyph at their advances on
    // the font's base line.
    bool LaysOutAsGlyphs() const {
        QString pairs;
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) {
                pairs += QLatin1Char(char('0' + a));
                pairs += QLatin1Char(char('0' + b));
            }
        QTextLayout layout(pairs, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid())
            return false;
        line.setLineWidth(1e6);
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != pairs.size())
            return false;
        const QList<quint32> indexes = runs[0].glyphIndexes();
        const QList<QPointF> positions = runs[0].positions();
        qreal at = positions.isEmpty() ? 0 : positions[0].x();
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const int d = pairs[i].unicode() - '0';
            if (indexes[i] != m_glyph[d] || positions[i].x() != at || positions[i].y() != m_ascent)
                return false;
            at += m_advance[d];
        }
        return true;
    }

    bool m_known = false;
    bool m_usable = false;
    QFont m_font;
    QRawFont m_raw;
    quint32 m_glyph[10] = {};
    qreal m_advance[10] = {};
    qreal m_ascent = 0;
    qreal m_height = 0;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    QGlyphRun m_run;
};

// The row numbers down the left edge. The style lays out each section's text anew at every
// paint, and a paged list shows numbers never drawn before; a number here is put together
// from the digits' glyphs, looked up once per font, at the place the style would draw it.
// Whatever is not a plain number in a plain section goes to the style as before.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    // The table view asks for the header's size whenever the rows change, and the header
    // measures its first and last hundred shown sections, each laid out by the style: some
    // milliseconds for every list filled. Where those sections are plain numbers in the
    // header's font, their sizes differ by the numbers' widths alone, so the widest of them
    // by its digits' advances is the one measured.
    QSize sizeHint() const override {
        const int widest = WidestPlainSection();
        return widest < 0 ? QHeaderView::sizeHint() : sectionSizeFromContents(widest);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        m_label.clear();
        if (!m_drawing || !IsPlain(*option))
            return;
        m_label = option->text;
        option->text.clear();
        if (const auto* full = qstyleoption_cast<const QStyleOptionHeaderV2*>(option))
            m_option = *full;
        else
            static_cast<QStyleOptionHeader&>(m_option) = *option;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        m_drawing = true;
        // The option as the header view makes it for the section.
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        const QBrush button = option.palette.brush(QPalette::Button);
        const QBrush window = option.palette.brush(QPalette::Window);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        m_drawing = false;
        if (m_label.isEmpty() || !IsSolid(button) || !IsSolid(window) ||
            !IsSolid(option.palette.brush(QPalette::Button)) ||
            !IsSolid(option.palette.brush(QPalette::Window))) {
            m_drawing = true;
            // The style sets the clip back to the region it found, which is empty where the
            // painter had none: the number is drawn with the clip of before.
            painter->save();
            QHeaderView::paintSection(painter, rect, logicalIndex);
            painter->restore();
            m_drawing = false;
            if (m_label.isEmpty())
                return;
        } else {
            // Sections of one size and state look alike but for their numbers: the style
            // draws such a section once, and every further one is a copy of it.
            painter->drawPixmap(rect.topLeft(), Background(option, painter->device()));
        }
        m_option.rect = rect;
        DrawNumber(painter, style()->subElementRect(QStyle::SE_HeaderLabel, &m_option, this));
        m_label.clear();
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::FontChange)
            m_backgrounds.clear();
        QHeaderView::changeEvent(event);
    }

private:
    static bool IsSolid(const QBrush& brush) { return brush.style() == Qt::SolidPattern; }

    // Of the sections the header's own size hint measures, the one with the widest number;
    // -1 where one of them is more than a number in the header's font (a size, font or icon
    // of its own) or the font's digits do not lay out at their advances.
    int WidestPlainSection() const {
        const QAbstractItemModel* rows = model();
        const int n = count();
        if (!rows || n <= 0)
            return -1;
        // As sectionSizeFromContents measures a section without a font of its own.
        QFont bold = font();
        bold.setBold(true);
        if (!m_measured.SetFont(bold))
            return -1;
        int widest = -1;
        qreal widestWidth = -1;
        const auto plain = [&](int section) {
            for (const int role :
                 {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
                if (rows->headerData(section, orientation(), role).isValid())
                    return false;
            const QString text =
                rows->headerData(section, orientation(), Qt::DisplayRole).toString();
            if (!DigitGlyphs::IsNumber(text))
                return false;
            if (const qreal width = m_measured.Width(text); width > widestWidth) {
                widestWidth = width;
                widest = section;
            }
            return true;
        };
        // The first hundred shown sections, then the last hundred after them.
        int i = 0;
        for (int checked = 0; checked < 100 && i < n; ++i) {
            if (isSectionHidden(i))
                continue;
            ++checked;
            if (!plain(i))
                return -1;
        }
        for (int j = n - 1, checked = 0; j >= qMax(i, n - 100) && checked < 100; --j) {
            if (isSectionHidden(j))
                continue;
            ++checked;
            if (!plain(j))
                return -1;
        }
        return widest;
    }

    // What the style draws a section without its text from.
    struct BackgroundKey {
        QSize size;
        int state;
        int position;
        int selectedPosition;
        int orientation;
        int direction;
        bool dragTarget;
        qint64 palette;
        qreal ratio;
        bool operator==(const BackgroundKey&) const = default;
        friend size_t qHash(const BackgroundKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.state, key.position,
                              key.selectedPosition, key.palette);
        }
    };

    const QPixmap& Background(const QStyleOptionHeaderV2& option,
                              const QPaintDevice* device) const {
        const qreal ratio = device ? device->devicePixelRatio() : 1.0;
        const BackgroundKey key{
            option.rect.size(),           int(option.state),         int(option.position),
            int(option.selectedPosition), int(option.orientation),   int(option.direction),
            option.isSectionDragTarget,   option.palette.cacheKey(), ratio};
        if (auto it = m_backgrounds.constFind(key); it != m_backgrounds.cend())
            return *it;
        // Hover and press states come and go; a handful of sizes stays.
        if (m_backgrounds.size() >= kMaxBackgrounds)
            m_backgrounds.clear();
        QPixmap pixmap(option.rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QStyleOptionHeaderV2 section = option;
        section.rect = QRect(QPoint(0, 0), option.rect.size());
        section.text.clear();
        {
            QPainter painter(&pixmap);
            painter.setFont(font());
            style()->drawControl(QStyle::CE_Header, &section, &painter, this);
        }
        return *m_backgrounds.insert(key, pixmap);
    }

    // The style's label of such a section is one line of text in the section's font.
    static bool IsPlain(const QStyleOptionHeader& option) {
        if (option.text.isEmpty() || !option.icon.isNull() ||
            option.state & (QStyle::State_On | QStyle::State_Sunken) ||
            option.sortIndicator != QStyleOptionHeader::None || option.direction != Qt::LeftToRight)
            return false;
        return DigitGlyphs::IsNumber(option.text);
    }

    void DrawNumber(QPainter* painter, const QRect& rect) const {
        const bool usable = m_digits.SetFont(painter->font());
        const qreal x = m_digits.Width(m_label);
        if (!usable || x > rect.width()) {
            // A font without the digits' glyphs, or a number the style would cut: the style's
            // business.
            const QRect section = m_option.rect;
            m_option.text = m_label;
            m_option.rect = rect;
            painter->save();
            painter->setClipRect(section, Qt::IntersectClip);
            style()->drawControl(QStyle::CE_HeaderLabel, &m_option, painter, this);
            painter->restore();
            return;
        }
        // Placed as a one-line text is aligned in its rectangle.
        const Qt::Alignment alignment = m_option.textAlignment;
        qreal left = rect.left();
        if (alignment & Qt::AlignRight)
            left = rect.left() + rect.width() - x;
        else if (alignment & Qt::AlignHCenter)
            left = rect.left() + (rect.width() - x) / 2;
        qreal top = rect.top();
        if (alignment & Qt::AlignBottom)
            top = rect.top() + rect.height() - m_digits.Height();
        else if (alignment & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - m_digits.Height()) / 2;
        painter->save();
        painter->setPen(
            QPen(m_option.palette.brush(QPalette::ButtonText), painter->pen().widthF()));
        // As the painter's own text drawing: clipped only where the line does not fit.
        if (m_digits.Height() > rect.height())
            painter->setClipRect(rect, Qt::IntersectClip);
        painter->drawGlyphRun(QPointF(left, top + m_digits.Ascent()), m_digits.Run(m_label));
        painter->restore();
    }

    static constexpr qsizetype kMaxBackgrounds = 32;
    mutable QHash<BackgroundKey, QPixmap> m_backgrounds;
    mutable bool m_drawing = false;
    mutable QString m_label;
    mutable QStyleOptionHeaderV2 m_option;
    mutable DigitGlyphs m_digits;
    mutable DigitGlyphs m_measured;
};

// Cells in the model's colours (marked rows red on white, never the style's inverted
// selection) with the current row's top and bottom border.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetModel(const CAddressListModel* model) { m_model = model; }
    void SetMergeCells(bool merge) { m_merge = merge; }
    bool MergeCells() const { return m_merge; }
    // The laid-out texts are dropped; the next paint lays them out again.
    void ForgetTexts() const {
        m_whole.Clear();
        m_elided.Clear();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // Merged cells: a cell that says what the one above says is drawn as part of it, so
        // that the list reads as indented groups.
        if (m_merge && index.row() > 0 && !option->text.isEmpty() &&
            index.sibling(index.row() - 1, index.column()).data().toString() == option->text)
            option->text.clear();
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A cell is its background and one line of text: drawn here as the style draws a plain
        // item (text inset by the focus frame's margin and one pixel, elided at the right),
        // without the style's round trip for every cell of a scrolled page.
        if (m_model && index.model() == m_model)
            PaintListCell(painter, option, index);
        else
            PaintCell(painter, option, index);
        if (!m_model || m_model->FramedRow() != index.row() + 1)
            return;
        painter->save();
        painter->setPen(QPen(m_model->FrameColour(), 1));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    // A text as it was laid out for the font of the store.
    struct LaidText {
        QStaticText text;
        QSizeF size;
    };
    // Laid-out texts by key in two generations of at most kMaxTexts each. A text drawn again
    // moves to the newer one; once that is full the older one goes, with every text that was
    // not drawn again meanwhile: a number shown once goes, a place that comes on every page
    // stays.
    static constexpr qsizetype kMaxTexts = 4096;
    template <typename Key> class TextStore {
    public:
        template <typename LayOut> const LaidText& Get(const Key& key, LayOut layOut) {
            if (auto it = m_newer.find(key); it != m_newer.end())
                return *it;
            if (m_newer.size() >= kMaxTexts) {
                m_older = std::move(m_newer);
                m_newer.clear();
            }
            if (auto it = m_older.find(key); it != m_older.end()) {
                LaidText laid = std::move(*it);
                m_older.erase(it);
                return *m_newer.insert(key, std::move(laid));
            }
            return *m_newer.insert(key, layOut());
        }
        void Clear() {
            m_newer.clear();
            m_older.clear();
        }

    private:
        QHash<Key, LaidText> m_newer;
        QHash<Key, LaidText> m_older;
    };

    // A cell of the list model: its value, font, colours and alignment read from the model
    // directly, each once, as the item delegate's style option would carry them.
    void PaintListCell(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
        const int row = index.row() + 1;
        const int column = index.column() + 1;
        const QBrush background(m_model->ColumnInterior(column));
        if (!IsViewBackground(option.widget, background))
            painter->fillRect(option.rect, background);
        QString text = m_model->CellText(row, column);
        if (m_merge && row > 1 && !text.isEmpty() && m_model->CellText(row - 1, column) == text)
            text.clear();
        if (text.isEmpty())
            return;
        const QFont modelFont = m_model->StandardFont();
        if (!m_fontKnown || !(m_modelFont == modelFont) ||
            m_modelFont.resolveMask() != modelFont.resolveMask() || !(m_viewFont == option.font) ||
            m_viewFont.resolveMask() != option.font.resolveMask()) {
            m_modelFont = modelFont;
            m_viewFont = option.font;
            m_cellFont = modelFont.resolve(option.font);
            m_fontKnown = true;
        }
        const QColor colour = m_model->IsRowMarked(row) ? QColor(255, 0, 0) : m_model->TextColour();
        DrawText(painter, option.widget, option.rect, text, m_cellFont,
                 m_model->ColumnAlignment(column) | Qt::AlignVCenter, option.textElideMode, colour);
    }

    // Any other cell, through the item delegate's style option.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (cell.backgroundBrush.style() != Qt::NoBrush &&
            !IsViewBackground(cell.widget, cell.backgroundBrush))
            painter->fillRect(cell.rect, cell.backgroundBrush);
        if (cell.text.isEmpty())
            return;
        QPalette::ColorGroup group =
            cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        DrawText(painter, cell.widget, cell.rect, cell.text, cell.font, cell.displayAlignment,
                 cell.textElideMode, cell.palette.color(group, QPalette::Text));
    }

    void DrawText(QPainter* painter, const QWidget* widget, const QRect& rect, const QString& value,
                  const QFont& font, Qt::Alignment alignment, Qt::TextElideMode elide,
                  const QColor& colour) const {
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect text = rect.adjusted(margin, 0, -margin, 0);
        // Font and pen stay set for the next cell, which mostly draws in the same: the painter's
        // state is saved and restored only around a clip.
        if (!(painter->font() == font))
            painter->setFont(font);
        const QPen& pen = painter->pen();
        if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
            pen.color() != colour)
            painter->setPen(colour);
        if (DigitGlyphs::IsNumber(value) && m_digits.SetFont(font)) {
            const qreal width = m_digits.Width(value);
            if (width <= text.width() && m_digits.Height() <= text.height()) {
                const QPointF at = Place(width, m_digits.Height(), alignment, text);
                painter->drawGlyphRun(at + QPointF(0, m_digits.Ascent()), m_digits.Run(value));
                return;
            }
        }
        const LaidText& laid = Laid(value, font, elide, text.width());
        // As the painter's own text drawing: clipped only where the line does not fit.
        if (laid.size.width() > text.width() || m_lineHeight > text.height()) {
            painter->save();
            painter->setClipRect(text, Qt::IntersectClip);
            painter->drawStaticText(Place(laid.size.width(), m_lineHeight, alignment, text),
                                    laid.text);
            painter->restore();
            return;
        }
        painter->drawStaticText(Place(laid.size.width(), m_lineHeight, alignment, text), laid.text);
    }

    // The viewport has painted its base colour under every cell already.
    static bool IsViewBackground(const QWidget* widget, const QBrush& brush) {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        return view && view->viewport()->autoFillBackground() &&
               brush.style() == Qt::SolidPattern &&
               brush.color() ==
                   view->viewport()->palette().color(view->viewport()->backgroundRole());
    }

    // A value laid out once for the font, whichever cells show it (names, places and
    // salutations come again and again down a list); a value wider than its cell once more,
    // elided, for that width.
    const LaidText& Laid(const QString& value, const QFont& font, Qt::TextElideMode elide,
                         int width) const {
        if (!m_laidKnown || !(font == m_laidFont)) {
            ForgetTexts();
            m_laidKnown = true;
            m_laidFont = font;
            m_lineHeight = QFontMetricsF(font).height();
        }
        const LaidText& whole = m_whole.Get(value, [&] { return LaidOut(value, font); });
        // Only a text wider than its cell is elided, and laid out a second time.
        if (whole.size.width() <= width)
            return whole;
        return m_elided.Get(ElidedKey{value, width, elide}, [&] {
            return LaidOut(QFontMetrics(font).elidedText(value, elide, width), font);
        });
    }

    static LaidText LaidOut(const QString& value, const QFont& font) {
        LaidText laid;
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.text.setText(value);
        laid.text.prepare(QTransform(), font);
        laid.size = laid.text.size();
        return laid;
    }

    // Where a line of the width and height starts in its rectangle, as a one-line text is
    // aligned there.
    static QPointF Place(qreal width, qreal height, Qt::Alignment alignment, const QRect& rect) {
        qreal x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.left() + rect.width() - width;
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        qreal y = rect.top();
        if (alignment & Qt::AlignBottom)
            y = rect.top() + rect.height() - height;
        else if (alignment & Qt::AlignVCenter)
            y = rect.top() + (rect.height() - height) / 2;
        return QPointF(x, y);
    }

    struct ElidedKey {
        QString value;
        int width;
        Qt::TextElideMode elide;
        bool operator==(const ElidedKey&) const = default;
        friend size_t qHash(const ElidedKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.value, key.width, int(key.elide));
        }
    };

    const CAddressListModel* m_model = nullptr;
    bool m_merge = false;
    // The list's font as the cells show it: the model's, completed by the view's.
    mutable bool m_fontKnown = false;
    mutable QFont m_modelFont;
    mutable QFont m_viewFont;
    mutable QFont m_cellFont;
    // The texts laid out so far, for one font.
    mutable bool m_laidKnown = false;
    mutable QFont m_laidFont;
    mutable qreal m_lineHeight = 0;
    mutable TextStore<QString> m_whole;
    mutable TextStore<ElidedKey> m_elided;
    // Numbers are drawn from the digits' glyphs.
    mutable DigitGlyphs m_digits;
};

// What the style draws a cell's row panel from.
struct PanelKey {
    const QStyle* style;
    qint64 palette;
    int group;
    int state;
    int features;
    int direction;
    QSize size;
    bool operator==(const PanelKey&) const = default;
    friend size_t qHash(const PanelKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.palette, key.group, key.state, key.features, key.size.width(),
                          key.size.height());
    }
};

// The cells under one rectangle of a region to paint, by visual index, and the rectangle cut
// to where cells are, as the table view finds them; nothing where no cell is.
struct CellArea {
    QRect dirty;
    int top;
    int bottom;
    int left;
    int right;
};

std::optional<CellArea> CellsUnder(const QTableView& view, QRect dirty) {
    const QHeaderView* rows = view.verticalHeader();
    const QHeaderView* columns = view.horizontalHeader();
    const bool rightToLeft = view.isRightToLeft();
    const int x = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int y = rows->length() - rows->offset() - 1;
    dirty.setBottom(qMin(dirty.bottom(), y));
    if (rightToLeft)
        dirty.setLeft(qMax(dirty.left(), view.viewport()->width() - x));
    else
        dirty.setRight(qMin(dirty.right(), x));
    if (!dirty.isValid())
        return std::nullopt;
    int left = columns->visualIndexAt(dirty.left());
    int right = columns->visualIndexAt(dirty.right());
    if (rightToLeft)
        std::swap(left, right);
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns->count() - 1;
    int bottom = rows->visualIndexAt(dirty.bottom());
    if (bottom == -1)
        bottom = rows->count() - 1;
    const int top = rows->visualIndexAt(dirty.top());
    if (top == -1 || top > bottom)
        return std::nullopt;
    return CellArea{dirty, top, bottom, left, right};
}

} // namespace GridViewLocal

using namespace GridViewLocal;

// The style's answer for each kind of cell: whether its row panel shows anything.
struct CGridView::RowPanels {
    static constexpr qsizetype kMaxKinds = 64;
    QHash<PanelKey, bool> shows;
};

CGridView::CGridView(QWidget* parent)
    : QTableView(parent), m_pRowPanels(std::make_unique<RowPanels>()) {
    // As the table view sets up its own header.
    auto* rowHeader = new RowHeader(this);
    rowHeader->setSectionsClickable(true);
    rowHeader->setHighlightSections(true);
    setVerticalHeader(rowHeader);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Fixed heights: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new CellDelegate(this));
    // The grid lines are drawn by paintEvent; the table view keeps the room for them.
    setGridStyle(Qt::NoPen);
    // The view follows its own scroll bars; bars put in their place are followed alike.
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal, this));
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const bool vertical = bar == verticalScrollBar();
        connect(bar, &QAbstractSlider::actionTriggered, this,
                vertical ? &CGridView::verticalScrollbarAction
                         : &CGridView::horizontalScrollbarAction);
        connect(bar, &QAbstractSlider::valueChanged, this,
                vertical ? &CGridView::verticalScrollbarValueChanged
                         : &CGridView::horizontalScrollbarValueChanged);
    }
}

CGridView::~CGridView() = default;

void CGridView::paintEvent(QPaintEvent* event) {
    if (!PaintListCells(event->region()))
        QTableView::paintEvent(event);
    if (showGrid())
        PaintGridLines(event->region());
}

bool CGridView::viewportEvent(QEvent* event) {
    // The cell under the mouse as the table view marks it in the cells' state.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void CGridView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_pRowPanels->shows.clear();
    QTableView::changeEvent(event);
}

bool CGridView::RowPanelShows(const QStyleOptionViewItem& option) {
    const PanelKey key{
        style(),           option.palette.cacheKey(), int(option.palette.currentColorGroup()),
        int(option.state), int(option.features),      int(option.direction),
        option.rect.size()};
    if (auto it = m_pRowPanels->shows.constFind(key); it != m_pRowPanels->shows.cend())
        return *it;
    if (m_pRowPanels->shows.size() >= RowPanels::kMaxKinds)
        m_pRowPanels->shows.clear();
    // The style draws the panel of such a cell once on a clear picture with room around it;
    // a picture that stayed clear means it draws nothing there.
    constexpr int kRoom = 8;
    QImage picture(option.rect.size() + QSize(2 * kRoom, 2 * kRoom),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QStyleOptionViewItem probe = option;
        probe.rect.moveTo(kRoom, kRoom);
        QPainter painter(&picture);
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &probe, &painter, this);
    }
    bool shows = false;
    for (int y = 0; y < picture.height() && !shows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        shows = std::any_of(line, line + picture.width(), [](QRgb pixel) { return pixel != 0; });
    }
    return *m_pRowPanels->shows.insert(key, shows);
}

bool CGridView::PaintListCells(const QRegion& region) {
    // The table view paints each cell as the style's row panel under the delegate's cell. The
    // styles the program offers draw that panel for selected cells only, and asking them for
    // every cell of a scrolled page costs a tenth of its painting: here each kind of cell asks
    // once whether its panel shows. The rest is the table view's own order, state and places;
    // spans, alternating rows and a drag under way leave the painting to it.
    if (!m_pListModel || model() != m_pListModel || !itemDelegate() || alternatingRowColors() ||
        state() == QAbstractItemView::DraggingState)
        return false;
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    QPainter painter(viewport());
    if (columns->count() == 0 || rows->count() == 0)
        return true;
    const bool rightToLeft = isRightToLeft();
    const int gridSize = showGrid() ? 1 : 0;
    // The cells of the region in visual order, left out where no cell is.
    QList<CellArea> areas;
    for (const QRect& dirty : region) {
        if (const std::optional<CellArea> area = CellsUnder(*this, dirty))
            areas.append(*area);
    }
    // A span over any of them (the report's merged cells) is the table view's business.
    for (const CellArea& area : areas)
        for (int visualRow = area.top; visualRow <= area.bottom; ++visualRow)
            for (int visualColumn = area.left; visualColumn <= area.right; ++visualColumn) {
                const int row = rows->logicalIndex(visualRow);
                const int column = columns->logicalIndex(visualColumn);
                if (rowSpan(row, column) != 1 || columnSpan(row, column) != 1)
                    return false;
            }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selection = selectionModel();
    // A cell painted for one area is not painted again for another.
    QSet<quint64> drawn;
    for (const CellArea& area : areas) {
        for (int visualRow = area.top; visualRow <= area.bottom; ++visualRow) {
            const int row = rows->logicalIndex(visualRow);
            if (rows->isSectionHidden(row))
                continue;
            const int rowY = rowViewportPosition(row);
            const int rowHeight = this->rowHeight(row) - gridSize;
            for (int visualColumn = area.left; visualColumn <= area.right; ++visualColumn) {
                if (areas.size() > 1) {
                    const quint64 cell =
                        (quint64(quint32(visualRow)) << 32) | quint32(visualColumn);
                    if (drawn.contains(cell))
                        continue;
                    drawn.insert(cell);
                }
                const int column = columns->logicalIndex(visualColumn);
                if (columns->isSectionHidden(column))
                    continue;
                const QModelIndex index = m_pListModel->index(row, column);
                if (!index.isValid())
                    continue;
                option.rect =
                    QRect(columnViewportPosition(column) + (gridSize && rightToLeft ? 1 : 0), rowY,
                          columnWidth(column) - gridSize, rowHeight);
                option.state = state;
                if (selection && selection->isSelected(index))
                    option.state |= QStyle::State_Selected;
                if (index == m_hover)
                    option.state |= QStyle::State_MouseOver;
                if (state & QStyle::State_Enabled) {
                    QPalette::ColorGroup group = QPalette::Normal;
                    if (!(m_pListModel->flags(index) & Qt::ItemIsEnabled)) {
                        option.state &= ~QStyle::State_Enabled;
                        group = QPalette::Disabled;
                    }
                    option.palette.setCurrentColorGroup(group);
                }
                if (focus && index == current)
                    option.state |= QStyle::State_HasFocus;
                if (RowPanelShows(option))
                    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
                itemDelegateForIndex(index)->paint(&painter, option, index);
            }
        }
    }
    return true;
}

void CGridView::PaintGridLines(const QRegion& region) {
    // The lines the table view draws, filled as rectangles one pixel wide: the painter draws
    // a line down a tall viewport span by span, spread over several threads, which costs a
    // scrolled page more than its cells' texts. The rows never alternate their colours here.
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (columns->count() == 0 || rows->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool drawWhenHidden =
        style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    QPainter painter(viewport());
    for (const QRect& rect : region) {
        const std::optional<CellArea> area = CellsUnder(*this, rect);
        if (!area)
            continue;
        const QRect dirty = area->dirty;
        const int top = area->top;
        int bottom = area->bottom;
        const int left = area->left;
        const int right = area->right;
        while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            const int line = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), line, dirty.width(), 1), colour);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int line =
                columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(line, dirty.top(), 1, dirty.height()), colour);
        }
        // Without a header the style may want the outer lines on that side as well.
        if (drawWhenHidden && columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), colour);
        }
        if (drawWhenHidden && rows->isHidden()) {
            const int column = columns->logicalIndex(left);
            if (!columns->isSectionHidden(column)) {
                int line = columnViewportPosition(column);
                if (rightToLeft)
                    line += columnWidth(left) - 1;
                if (line == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(line, dirty.top(), 1, dirty.height()), colour);
            }
        }
    }
}

void CGridView::SetMergeCells(bool merge) {
    auto* delegate = static_cast<CellDelegate*>(itemDelegate());
    if (delegate->MergeCells() == merge)
        return;
    delegate->SetMergeCells(merge);
    delegate->ForgetTexts();
    viewport()->update();
}

bool CGridView::MergeCells() const {
    return static_cast<const CellDelegate*>(itemDelegate())->MergeCells();
}

void CGridView::AttachListModel(CAddressListModel* model) {
    if (m_pListModel)
        disconnect(m_pListModel, nullptr, this, nullptr);
    m_pListModel = model;
    setModel(model);
    if (!model)
        return;
    static_cast<CellDelegate*>(itemDelegate())->SetModel(model);
    connect(model, &CAddressListModel::ColumnsChanged, this, &CGridView::ApplyColumnWidths);
    // The row height goes in while the header still holds the rows before the reset (none
    // after a logon), so that the new rows are made in it; set after the reset, it resizes
    // each of them.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CGridView::ApplyRowHeight);
    connect(model, &QAbstractItemModel::modelReset, this, &CGridView::ApplyColumnWidths);
    connect(model, &CAddressListModel::ScrollRequested, this, [this](int row) {
        if (!m_pListModel || row < 1 || row > m_pListModel->RowCount())
            return;
        // The view does not scroll to a cell of a hidden column, and the first one (the
        // address number) usually is.
        int column = 0;
        while (column < m_pListModel->ColCount() && isColumnHidden(column))
            ++column;
        if (column < m_pListModel->ColCount())
            scrollTo(m_pListModel->index(row - 1, column), QAbstractItemView::EnsureVisible);
    });
    ApplyColumnWidths();
}

void CGridView::ApplyColumnWidths() {
    if (!m_pListModel)
        return;
    for (int c = 1; c <= m_pListModel->ColCount(); ++c) {
        int width = m_pListModel->ColumnWidth(c);
        if (width < 0)
            width = kStandardWidth;
        setColumnHidden(c - 1, width == 0);
        if (width > 0)
            setColumnWidth(c - 1, width);
    }
    ApplyRowHeight();
}

void CGridView::ApplyRowHeight() {
    if (!m_pListModel)
        return;
    // Setting the row height resizes, and reports, every row the header holds (100,000 on a
    // large stock) even where the height stays: only a height that changes is set.
    const int height = QFontMetrics(m_pListModel->StandardFont()).height() + 6;
    if (verticalHeader()->defaultSectionSize() != height)
        verticalHeader()->setDefaultSectionSize(height);
}

/*
 * Builds a column of labels and pictures from markup and keeps it stacked. set_bbcode clears the
 * old segments, has VxRichMarkup cut the text, builds an item for each piece and hands it to
 * _append, which takes ownership and watches its implicit height. _layout then places everything
 * from top to bottom and reports the sum as the box's own implicit height. It runs again when the
 * width, the spacing or a watched height changes.
 */
#include "widgets/common/vx_rich_content.h"

#include "engine/vx_layout_loader.h"
#include "widgets/common/vx_event_image.h"
#include "widgets/common/vx_rich_text.h"

#include <QQmlEngine>

namespace {

// The object name is the mark by which _layout tells a picture row from other segments.
const char* kRowName = "VxRichPictureRow";

} // namespace

VxRichContent::VxRichContent(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void VxRichContent::set_spacing(qreal spacing) {
    if (qFuzzyCompare(spacing, _spacing)) return;
    _spacing = spacing;
    _layout();
    emit spacing_changed();
}

void VxRichContent::set_images_cache_dir(const QString& dir) { _images_cache_dir = dir.trimmed(); }

QList<QQuickItem*> VxRichContent::segments() const {
    QList<QQuickItem*> out;
    for (const auto& s : _segments)
        if (s) out.append(s);
    return out;
}

void VxRichContent::clear_content() {
    const auto old = _segments;
    // The list is emptied before the items go, so a layout run triggered meanwhile no longer
    // counts them. They are hidden at once because the free itself comes later.
    _segments.clear();
    for (const auto& s : old) {
        if (!s) continue;
        s->setVisible(false);
        vx::free_node(s);
    }
    _layout();
}

void VxRichContent::set_bbcode(const QString& markup) {
    clear_content();
    for (const VxRichMarkup::Segment& segment : VxRichMarkup::parse(markup)) {
        switch (segment.kind) {
        case VxRichMarkup::Segment::Text: {
            auto* label = new VxRichText();
            label->set_bbcode_enabled(true);
            label->set_fit_content(true);
            label->set_text(segment.text);
            _append(label);
            break;
        }
        case VxRichMarkup::Segment::Image:
            // A refused picture gives null and is not appended, so it leaves no empty gap.
            if (QQuickItem* picture = _build_picture(segment.text, nullptr)) _append(picture);
            break;
        case VxRichMarkup::Segment::Pair:
            if (QQuickItem* row = _build_row(VxRichMarkup::pair_sources(segment.text))) _append(row);
            break;
        }
    }
    _layout();
}

void VxRichContent::load_activity_content(const QVariantMap& data, const QVariantMap& i18n,
                                          const QString& language_code) {
    const QVariantMap content = data.value(QStringLiteral("content")).toMap();
    const QString key = content.value(QStringLiteral("bbcode_key"), QStringLiteral("ACT_CONTENT_BBCODE")).toString();
    // A missing text comes out empty, which simply clears the box.
    set_bbcode(VxRichText::_resolve_i18n(i18n, language_code).value(key).toString());
}

// Without a parent the caller attaches the picture through _append. With one, the picture is
// attached here and its height changes lay out the whole box, since they can change the row's
// height.
QQuickItem* VxRichContent::_build_picture(const QString& source, QQuickItem* parent) {
    if (source.isEmpty()) return nullptr;
    if (!VxRichMarkup::is_picture_source(source)) {
        qWarning().noquote() << "VxRichContent: picture skipped, only web and packaged pictures are shown";
        return nullptr;
    }
    QQuickItem* picture = VxLayoutLoader::of(qmlEngine(this)).instantiate(EVENT_IMAGE_LAYOUT);
    if (!picture) return nullptr;
    // No material, no pointer: the list around keeps the gesture.
    picture->setProperty("is_special", false);
    picture->setAcceptedMouseButtons(Qt::NoButton);
    picture->setAcceptTouchEvents(false);
    // A layout whose root is not the C++ class is called by method name instead, with QVariant
    // arguments as QML functions take them.
    if (auto* image = qobject_cast<VxEventImage*>(picture)) {
        image->set_event_src(source, _images_cache_dir);
    } else if (!QMetaObject::invokeMethod(picture, "set_event_src", Q_ARG(QVariant, source),
                                          Q_ARG(QVariant, _images_cache_dir))) {
        qWarning().noquote() << "VxRichContent: the picture layout has no set_event_src";
    }
    if (parent) {
        picture->setParent(parent);
        vx::add_child(parent, picture);
        connect(picture, &QQuickItem::implicitHeightChanged, this, &VxRichContent::_layout);
    }
    return picture;
}

QQuickItem* VxRichContent::_build_row(const QStringList& sources) {
    if (sources.size() < 2) return sources.isEmpty() ? nullptr : _build_picture(sources.first(), nullptr);
    auto* row = new QQuickItem();
    row->setObjectName(QString::fromLatin1(kRowName));
    _build_picture(sources[0], row);
    _build_picture(sources[1], row);
    // Both sources were refused. With one refused, the row stays and shows the other.
    if (row->childItems().isEmpty()) {
        delete row;
        return nullptr;
    }
    connect(row, &QQuickItem::widthChanged, this, [this, row] { _layout_row(row); });
    return row;
}

void VxRichContent::_append(QQuickItem* segment) {
    // Owned by the box: a freed item only drops its children, it does not delete them.
    segment->setParent(this);
    _segments.append(segment);
    vx::add_child(this, segment);
    connect(segment, &QQuickItem::implicitHeightChanged, this, &VxRichContent::_layout);
}

void VxRichContent::_layout_row(QQuickItem* row) {
    const QList<QQuickItem*> pictures = row->childItems();
    if (pictures.isEmpty()) return;
    // Two pictures share the width equally with a gap; a row left with one (the other was
    // refused) gives it the whole width.
    const qreal gaps = PAIR_GAP * (pictures.size() - 1);
    // With a width of 616 and two pictures, each gets (616 - 16) / 2 = 300 and they stand at x = 0
    // and x = 316.
    const qreal w = qMax<qreal>(0.0, (row->width() - gaps) / pictures.size());
    qreal h = PICTURE_MIN_HEIGHT;
    for (QQuickItem* p : pictures) h = qMax(h, p->implicitHeight());
    qreal x = 0.0;
    for (QQuickItem* p : pictures) {
        p->setPosition(QPointF(x, 0));
        p->setSize(QSizeF(w, h));
        x += w + PAIR_GAP;
    }
    row->setImplicitHeight(h);
}

void VxRichContent::_layout() {
    // Setting widths below can change implicit heights, whose signals call _layout again; the flag
    // stops that recursion.
    if (_in_layout) return;
    _in_layout = true;
    qreal y = 0.0;
    bool first = true;
    for (const auto& s : std::as_const(_segments)) {
        if (!s) continue;
        if (!first) y += _spacing;
        first = false;
        s->setPosition(QPointF(0, y));
        s->setWidth(width());
        // Read after setWidth, because the height of wrapped text depends on the width.
        qreal h = s->implicitHeight();
        if (s->objectName() == QLatin1String(kRowName)) {
            // Called directly because widthChanged stays silent when only a picture's height has
            // changed.
            _layout_row(s);
            h = s->implicitHeight();
        }
        s->setHeight(h);
        y += h;
    }
    // Segments 100 and 360 high with a spacing of 16 stand at y = 0 and y = 116 and give 476.
    setImplicitHeight(y);
    _in_layout = false;
}

void VxRichContent::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // A change of height alone moves nothing, as segments depend only on the width.
    if (new_geometry.width() != old_geometry.width()) _layout();
}

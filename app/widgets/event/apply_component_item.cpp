/*
 * Builds one form slot: a caption, a grid of chosen tiles and an add tile that opens the picker
 * matching the slot's type. The grid's children are the only record of the selection; the getters
 * walk them, and the add tile's visibility is worked out again from their number. Settings may
 * arrive before on_ready, which then applies the stored values. Picks come back through listeners
 * that are dropped after one answer, on cancel and on detach. Bulk fills replace all tiles and
 * carry a generation number, so that a newer fill stops an older one still waiting for a download.
 */
#include "widgets/event/apply_component_item.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "prefab/img_picker_handler.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_label.h"
#include "widgets/edit/edit_add_item.h"
#include "widgets/event/apply_component_select_item.h"
#include "widgets/event/event_i18n.h"

#include <QQmlEngine>

namespace {

constexpr qreal kSpacing = 16;
constexpr int kColumns = 3;

// The slot that opened the photo picker last: only it takes the pick.
int count_of(const QVariantMap& d, const char* key) {
    // A missing or null count means 1, so a component without limits takes exactly one item.
    const QVariant v = d.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toInt() : 1;
}

} // namespace

ApplyComponentItem::ApplyComponentItem(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

ApplyComponentItem::~ApplyComponentItem() { _drop_listeners(); }

QString ApplyComponentItem::title_text(const QString& caption, int min, int max) {
    // Limits 1 and 3 with caption "Model" give "Model (1-3)"; limits 2 and 2 without a caption
    // give "(2)".
    const QString count = min != max ? QStringLiteral("%1-%2").arg(min).arg(max) : QString::number(min);
    if (caption.isEmpty()) return QStringLiteral("(%1)").arg(count);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the caption is not
    // replaced by the count.
    return QStringLiteral("%1 (%2)").arg(caption, count);
}

void ApplyComponentItem::set_component(const QVariantMap& data) {
    _title_key = data.value(QStringLiteral("title")).toString();
    _type = data.value(QStringLiteral("type"), QStringLiteral("model")).toString();
    _min = count_of(data, "min_count");
    _max = count_of(data, "max_count");
    // The add tile exists only after on_ready, which repeats this choice from the stored type.
    if (_add) {
        if (_type == QLatin1String("model")) _add->set_title(QStringLiteral("LOC_TYPE_MODEL"));
        else if (_type == QLatin1String("image")) _add->set_title(QStringLiteral("LOC_TYPE_IMAGE"));
    }
    _refresh_title();
    _refresh_add();
}

void ApplyComponentItem::set_i18n(const QVariantMap& all_i18n, const QString& lang_code) {
    _tables = all_i18n;
    _lang = lang_code;
    _refresh_title();
}

void ApplyComponentItem::update_language(const QString& lang_code) {
    _lang = lang_code;
    _refresh_title();
}

void ApplyComponentItem::set_readonly(bool readonly) {
    _readonly = readonly;
    // Before that the flag is only stored: on_ready passes it to the add tile, and each new tile
    // gets it when made.
    if (!is_ready()) return;
    _refresh_add();
    for (ApplyComponentSelectItem* t : tiles()) t->set_readonly(readonly);
}

QString ApplyComponentItem::_caption() const {
    if (_title_key.isEmpty() || _tables.isEmpty()) return _title_key;
    const QString c = EventI18n::caption(_title_key, _tables, _tables.keys(), _lang, VxTranslations::language());
    // Without a caption in the tables the raw title key is shown rather than nothing.
    return c.isEmpty() ? _title_key : c;
}

// Once the label is ready this includes the count, such as "Model (1-3)"; before that it is the
// bare key.
QString ApplyComponentItem::get_display_title() const { return _label && is_ready() ? _label->text() : _title_key; }

void ApplyComponentItem::_refresh_title() {
    if (_label) _label->set_text(title_text(_caption(), _min, _max));
}

void ApplyComponentItem::on_ready() {
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _grid = vx::find_node<QQuickItem>(this, QStringLiteral("Grid"));
    if (_grid) {
        _add = qobject_cast<EditAddItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(ADD_LAYOUT));
        if (_add) {
            _add->setObjectName(QStringLiteral("AddItem"));
            _add->set_btn_name(QStringLiteral("event_apply_btn_add"));
            _add->setParent(this);
            // Three columns share the width left after two gaps: a grid of 320 gives (320 - 32) /
            // 3 = 96. The lower bound of 1 keeps the width positive while the grid has no size
            // yet.
            _add->setWidth(std::max<qreal>(1, (_grid->width() - (kColumns - 1) * kSpacing) / kColumns));
            vx::add_child(_grid, _add);
        }
    }
    if (_add) {
        connect(_add, &VxAbstractButton::pressed, this, &ApplyComponentItem::on_add);
        if (_type == QLatin1String("model")) _add->set_title(QStringLiteral("LOC_TYPE_MODEL"));
        else if (_type == QLatin1String("image")) _add->set_title(QStringLiteral("LOC_TYPE_IMAGE"));
    }
    if (_grid) {
        connect(_grid, &QQuickItem::childrenChanged, this, &ApplyComponentItem::_on_grid_changed);
        connect(_grid, &QQuickItem::widthChanged, this, [this] {
            const qreal w = std::max<qreal>(1, (_grid->width() - (kColumns - 1) * kSpacing) / kColumns);
            // The add tile is a child of the grid too, so it is resized along with the chosen
            // ones.
            for (QQuickItem* c : _grid->childItems()) c->setWidth(w);
        });
    }
    _refresh_title();
    _refresh_add();
}

void ApplyComponentItem::on_detach() { _drop_listeners(); }

void ApplyComponentItem::_drop_listeners() {
    if (_model_pick) disconnect(_model_pick);
    _model_pick = {};
    _drop_image_listeners();
}

bool ApplyComponentItem::is_listening_for_image() const {
    // Connections alone are not enough: they stay until an answer arrives, while the picker may
    // since have been opened for another slot.
    return !_image_listeners.isEmpty() && ImgPickerHandler::inst()->is_open_for(this);
}

void ApplyComponentItem::_drop_image_listeners() {
    for (const auto& c : std::as_const(_image_listeners)) disconnect(c);
    _image_listeners.clear();
}

QList<ApplyComponentSelectItem*> ApplyComponentItem::tiles() const {
    QList<ApplyComponentSelectItem*> out;
    if (!_grid) return out;
    for (QQuickItem* c : _grid->childItems())
        if (auto* t = qobject_cast<ApplyComponentSelectItem*>(c)) out << t;
    return out;
}

QStringList ApplyComponentItem::get_selected_task_ids() const {
    QStringList out;
    // Tiles without an id are skipped, so this list can be shorter than get_selected_count(); the
    // same goes for the addresses below.
    for (ApplyComponentSelectItem* t : tiles())
        if (!t->get_task_id().isEmpty()) out << t->get_task_id();
    return out;
}

QStringList ApplyComponentItem::get_selected_image_urls() const {
    QStringList out;
    for (ApplyComponentSelectItem* t : tiles())
        if (!t->get_image_url().isEmpty()) out << t->get_image_url();
    return out;
}

int ApplyComponentItem::get_selected_count() const { return int(tiles().size()); }

bool ApplyComponentItem::has_pending_task_generation() const {
    for (ApplyComponentSelectItem* t : tiles())
        if (t->is_task_pending()) return true;
    return false;
}

QList<ApplyComponentSelectItem*> ApplyComponentItem::get_pending_image_select_items() const {
    QList<ApplyComponentSelectItem*> out;
    if (!is_ready()) return out;
    for (ApplyComponentSelectItem* t : tiles())
        if (t->is_task_pending()) out << t;
    return out;
}

void ApplyComponentItem::_refresh_add() {
    if (!_add) return;
    // A slot of another type has no picker to fill it, so its add tile stays hidden.
    const bool fillable = _type == QLatin1String("model") || _type == QLatin1String("image");
    _add->setVisible(!_readonly && fillable && get_selected_count() < _max);
}

void ApplyComponentItem::_on_grid_changed() {
    // Several tiles added or removed in one go lead to a single queued pass. The flag is cleared
    // only after the add tile has been moved, so a change reported by that move does not queue
    // another pass.
    if (_reordering) return;
    _reordering = true;
    QPointer<ApplyComponentItem> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            if (self->_grid && self->_add && self->_add->parentItem() == self->_grid) {
                const auto children = self->_grid->childItems();
                // Moves the add tile only when something else is last, since it cannot be stacked
                // after itself.
                if (!children.isEmpty() && children.last() != self->_add) self->_add->stackAfter(children.last());
            }
            self->_reordering = false;
            self->_refresh_add();
        },
        Qt::QueuedConnection);
}

// Returns null before the grid is known or when the layout does not yield a select item; callers
// then add nothing. The slot becomes the tile's QObject parent, while the grid is its visual
// parent.
ApplyComponentSelectItem* ApplyComponentItem::_new_tile() {
    if (!_grid) return nullptr;
    auto* tile = qobject_cast<ApplyComponentSelectItem*>(
        VxLayoutLoader::of(qmlEngine(this)).instantiate(ApplyComponentSelectItem::LAYOUT));
    if (!tile) return nullptr;
    tile->setParent(this);
    tile->setWidth(std::max<qreal>(1, (_grid->width() - (kColumns - 1) * kSpacing) / kColumns));
    vx::add_child(_grid, tile);
    // The add tile stays last.
    if (_add && _add->parentItem() == _grid) _add->stackAfter(tile);
    return tile;
}

void ApplyComponentItem::_append_model(const QString& task_id) {
    ApplyComponentSelectItem* tile = _new_tile();
    if (!tile) return;
    tile->setup_from_task(task_id);
    tile->set_readonly(_readonly);
    // Hides the add tile at once when this tile fills the slot, without waiting for the queued
    // pass.
    _refresh_add();
}

void ApplyComponentItem::_append_image(const QVariantMap& picked) {
    ApplyComponentSelectItem* tile = _new_tile();
    if (!tile) return;
    tile->setup_from_gallery_image(picked);
    tile->set_readonly(_readonly);
    _refresh_add();
}

void ApplyComponentItem::_clear_tiles() {
    // tiles() returns a list of its own, so freeing tiles does not disturb the loop.
    for (ApplyComponentSelectItem* t : tiles()) vx::free_node(t);
}

void ApplyComponentItem::set_selected_task_ids(const QStringList& task_ids) {
    if (!is_ready()) return;
    // Also ends an image fill that is waiting for a download, which would otherwise go on adding
    // its pictures to these models.
    ++_image_generation;
    _clear_tiles();
    int made = 0;
    for (const QString& id : task_ids) {
        if (id.isEmpty()) continue;
        // Only tiles made count towards the limit: with a maximum of 2, the ids "", "a", "b", "c"
        // give tiles for "a" and "b".
        if (made >= _max) break;
        ApplyComponentSelectItem* tile = _new_tile();
        if (!tile) break;
        tile->setup_from_task(id);
        tile->set_readonly(_readonly);
        ++made;
    }
    _on_grid_changed();
    _refresh_add();
}

// The list is taken by value because the coroutine still reads it after its first suspension, when
// the caller's list may be gone.
QCoro::Task<> ApplyComponentItem::set_selected_image_urls(QStringList image_urls) {
    if (!is_ready()) co_return;
    // Each fill remembers its own number: if fill 1 is waiting when fill 2 starts, fill 1 wakes
    // up, finds 2 and stops.
    const int generation = ++_image_generation;
    _clear_tiles();
    QPointer<ApplyComponentItem> self(this);
    int made = 0;
    for (const QString& url : image_urls) {
        if (url.isEmpty()) continue;
        if (made >= _max) break;
        ApplyComponentSelectItem* tile = _new_tile();
        if (!tile) break;
        tile->set_readonly(_readonly);
        ++made;
        // The tile is set up completely before this wait and not touched after it, because it may
        // be deleted meanwhile. The next tile is made only when this one's download has ended.
        co_await tile->setup_from_image_url(url);
        // A newer fill (or the slot's end) drops the rest.
        if (!self || self->_image_generation != generation) co_return;
    }
    _on_grid_changed();
    _refresh_add();
}

void ApplyComponentItem::on_add() {
    if (_readonly || get_selected_count() >= _max) return;
    if (_type == QLatin1String("model")) {
        // Pressing again while a pick is awaited keeps the one listener, so one pick adds one
        // tile.
        if (!_model_pick) {
            _model_pick = connect(VxUISignals::inst(), &VxUISignals::vx_on_model_pick_for_event_apply, this,
                                  [this](const QString& task_id) {
                                      // Disconnecting first makes the listener take a single pick;
                                      // the bus signal carries only a task id, so a later pick
                                      // meant for another slot would otherwise land here too.
                                      disconnect(_model_pick);
                                      _model_pick = {};
                                      _append_model(task_id);
                                  });
        }
        // The listener is in place before the page opens, so even an immediate answer finds it.
        VxRoute::inst()->push(PageContants::EDIT_TASK_MY_MODELS,
                              {{QStringLiteral("event_apply_pick_mode"), true},
                               {QStringLiteral("locked_task_ids"), get_selected_task_ids()},
                               {QStringLiteral("apply_component_owner"), QVariant::fromValue<QObject*>(this)}});
        return;
    }
    if (_type == QLatin1String("image")) {
        ImgPickerHandler* picker = ImgPickerHandler::inst();
        // Drops the listeners of an earlier press, so that one pick is not delivered twice.
        for (const auto& c : std::as_const(_image_listeners)) disconnect(c);
        // Only this slot's pick reaches it; the picker toasts its own errors.
        _image_listeners = picker->listen(
            this,
            [this](const QVariantList& imgs) {
                _drop_image_listeners();
                // Only the first picture is used; an empty pick adds no tile but still ends the
                // waiting.
                if (!imgs.isEmpty()) _append_image(imgs.first().toMap());
            },
            [this](const QString&) { _drop_image_listeners(); });
        picker->on_gallery(true, this);
    }
}

void ApplyComponentItem::_on_event_apply_model_picker_closed() {
    // Reached by name from MyModelsPicker::report_closed. Without it the slot would go on
    // listening and take the next pick made for any slot.
    if (_model_pick) disconnect(_model_pick);
    _model_pick = {};
}

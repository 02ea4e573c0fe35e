#pragma once

#include "scripts/data/vx_constants.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QColor>
#include <QPointer>

class QAbstractAnimation;
class QVariantAnimation;

// One format tile of the download sheet: the format's name, a check mark once the format has been
// downloaded, and the selected look. The sheet puts the tiles in one exclusive group and handles
// their presses; the tile only draws.
//
// Layout "widgets/task/download_item": the look binds to the colours and the icon size below;
// `LabelLarge` and `LabelSmall` show the name, `IconCheck` the check mark.
class DownloadItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int type READ type WRITE set_type NOTIFY type_changed)
    Q_PROPERTY(bool is_loaded READ is_loaded WRITE set_is_loaded NOTIFY loaded_changed)
    Q_PROPERTY(QString label READ label NOTIFY type_changed)
    Q_PROPERTY(qreal select_progress READ select_progress WRITE set_select_progress NOTIFY look_changed)
    Q_PROPERTY(QColor bg_tint READ bg_tint NOTIFY look_changed)
    Q_PROPERTY(QColor icon_tint READ icon_tint NOTIFY look_changed)
    Q_PROPERTY(QColor frame_tint READ frame_tint NOTIFY look_changed)
    Q_PROPERTY(QColor label_tint READ label_tint NOTIFY look_changed)
    Q_PROPERTY(QColor small_label_color READ small_label_color NOTIFY look_changed)
    Q_PROPERTY(qreal icon_size READ icon_size WRITE set_icon_size NOTIFY icon_size_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/task/download_item");
    static constexpr int LOOK_MS = 200;
    static constexpr qreal ICON_SIZE = 104;

    explicit DownloadItem(QQuickItem* parent = nullptr);
    ~DownloadItem() override;

    int type() const { return _type; }
    void set_type(int type);
    bool is_loaded() const { return _is_loaded; }
    // Stores the flag; once the tile is ready the check mark follows it.
    void set_is_loaded(bool value);
    // "GLB", "USD", "FBX", "OBJ", "STL" or "3MF".
    QString label() const;

    // 0 not selected .. 1 selected; the colours follow it.
    qreal select_progress() const { return _progress; }
    void set_select_progress(qreal progress);
    QColor bg_tint() const;
    QColor icon_tint() const;
    QColor frame_tint() const;
    QColor label_tint() const;
    QColor small_label_color() const;
    qreal icon_size() const { return _icon_size; }
    void set_icon_size(qreal size);

    void on_ready() override;

signals:
    void type_changed();
    void loaded_changed();
    void look_changed();
    void icon_size_changed();

protected:
    void on_toggle(bool on) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _apply_check();
    void _tween_look(bool selected);

    int _type = VxConstants::GLB;
    bool _is_loaded = false;
    qreal _progress = 0;
    qreal _icon_size = ICON_SIZE;
    QPointer<QQuickItem> _check;
    QPointer<QVariantAnimation> _look_tween;
    QPointer<QAbstractAnimation> _pulse;
};

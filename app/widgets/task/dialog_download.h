#pragma once

#include "engine/vx_node.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/conversion_job.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DownloadItem;
class QAbstractAnimation;
class TaskInfo;
class VxAbstractButton;
class VxButton;
class VxButtonGroup;

// The download sheet's content (layout "widgets/task/dialog_download", shown in a bottom sheet
// named "model_format"): a grid of format tiles, the download button with its progress bar, and
// the conversion behind it. Each file it saves is made by the service (ConversionJob), downloaded
// into the cache and handed to the platform's export (ShareHandler). In animation mode it asks
// for one animated model carrying all of the model's animations, in GLB or FBX, and keeps the
// animated file of each format for as long as it is open.
//
// Nodes: `grid` (the tiles' row), `btn_download` (VxButton), `progress_bar` (its `value` 0..100),
// `btn_mask` (takes taps while a conversion runs), `loading_view`.
class DialogDownload : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int status READ status NOTIFY status_changed)
    Q_PROPERTY(int selected_type READ selected_type NOTIFY selection_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/task/dialog_download");
    static inline const QString DIALOG_NAME = QStringLiteral("model_format");
    static constexpr int FADE_MS = 300;

    explicit DialogDownload(QQuickItem* parent = nullptr);
    ~DialogDownload() override;

    // From the bottom sheet, before the sheet enters the tree.
    Q_INVOKABLE void set_params(const QVariantMap& params);

    // The server format of a download type.
    static QString get_format(int type);

    int status() const { return _status; }
    int selected_type() const { return _selected; }
    QString current_file() const { return _current_file; }
    QList<DownloadItem*> tiles() const;
    DownloadItem* tile(int type) const;
    bool is_subs_loading() const { return _subs_loading; }

    // Moves the download button to a state (nothing when unchanged).
    void change_download_status(int state);
    // Marks the tiles whose format has been downloaded.
    void change_checked();

    // The download button.
    Q_INVOKABLE void on_submit();
    // Hands the current file to the platform's export, without the iOS AR rule (for a control
    // of the layout; the sheet connects none).
    Q_INVOKABLE void on_share_current();

    void on_ready() override;

signals:
    void status_changed();
    void selection_changed();

private:
    void _init_btns();
    DownloadItem* _add_tile(int type);
    void _rebuild_format_map();
    QCoro::Task<> _load_sub_tasks();
    void _after_sub_tasks();
    void _check_recorded();
    void _on_clicked(DownloadItem* tile);
    QCoro::Task<> _submit();
    void _start_conversion();
    void _on_job_finished(ConversionJob::Outcome outcome);
    void _clean_up();
    QString _expected_path(int type) const;
    void _apply_look(bool at_once);
    void _fade(QQuickItem* item, bool in);

    QString _task_id;
    QPointer<TaskInfo> _task;
    bool _is_anim = false;
    QStringList _anim_types;
    int _selected = VxConstants::GLB;
    QString _current_file;
    QHash<QString, QJsonObject> _format_map;
    bool _subs_loading = false;
    // Animation mode: the animated file of each format downloaded while the sheet is open.
    QHash<int, QString> _anim_files;
    int _status = VxConstants::DEFAULT;

    QPointer<QQuickItem> _grid;
    QPointer<VxButton> _btn_download;
    QPointer<QQuickItem> _progress;
    QPointer<VxAbstractButton> _mask;
    QPointer<QQuickItem> _loading_view;
    QPointer<VxButtonGroup> _group;
    QList<QPointer<DownloadItem>> _tiles;
    QPointer<ConversionJob> _job;
    QHash<QQuickItem*, QPointer<QAbstractAnimation>> _fades;
};

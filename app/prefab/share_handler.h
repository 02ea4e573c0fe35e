#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ArViewer;
class ShareSheet;

// Hands a local file (a downloaded or converted model, an exported scene) to the platform so the
// user can keep or send it: the share sheet on iOS and macOS, the file's location on Android, a
// folder of the user's choice on Windows and the other desktops. It also opens the platform's
// AR views for a model file. Callers get nothing back; the answers come as signals.
//
// Paths may be given relative to the app's data directory; they are made absolute first.
class ShareHandler : public QObject {
    Q_OBJECT
public:
    static ShareHandler* inst();
    // Looks the plugins up again (tests install doubles, then reset).
    static void reset();

    // The labels handed to the measuring view, in the order it takes them.
    static const QStringList& ar_text_keys();

    // Keeps or shares a file (see the class comment).
    void on_download(const QString& path);
    // The quick look of a USDZ file (iOS).
    void on_ar(const QString& path, const QString& title = QString());
    // The measuring view of the AR plugin, with its labels translated.
    void on_measuring(const QString& path);
    // Shares a file with its type: a folder choice on Windows, the share intent on Android.
    void share_file(const QString& path, const QString& mime_type, const QString& subject = QString());
    void share_text(const QString& text, const QString& subject);
    void share_image(const QString& path, const QString& caption);
    void share_text_and_image(const QString& text, const QString& path, const QString& subject);

    static QString absolute_path(const QString& path);

signals:
    void on_success();
    void on_cancel();
    // A desktop save has ended: the copy's path, or an empty text when it failed.
    void saved(const QString& target);

private:
    ShareHandler();
    void _connect_plugins();
    // The Windows (and other desktop) save: a chosen folder and a copy.
    void _save_to_chosen_folder(const QString& path);
    void _on_share_failed();

    QPointer<ShareSheet> _share;
    QPointer<ArViewer> _ar;
};

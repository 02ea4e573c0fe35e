#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// One toast of the modal layer: a short message near the top of the window. The layer builds it
// from its layout (qrc:/addons/modal/vx_toast.qml) when it has a QML engine; in headless runs it
// is a bare item that only carries what it shows.
class VxToast : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // What the user sees: the translation when the caller gave a "LOC_" key.
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY changed)
    // The "LOC_" key the text came from; empty for a text the caller had translated.
    Q_PROPERTY(QString key READ key WRITE set_key NOTIFY changed)
    Q_PROPERTY(ToastType type READ type WRITE set_type NOTIFY changed)
    // An image path given by the caller ("assets/icons/x.svg" or a URL); empty: the type's icon.
    Q_PROPERTY(QString icon READ icon WRITE set_icon NOTIFY changed)
    Q_PROPERTY(QUrl icon_url READ icon_url NOTIFY changed)
    // Non-zero keeps the toast up longer (used for notices of work that has just started).
    Q_PROPERTY(int extra READ extra WRITE set_extra NOTIFY changed)

public:
    enum ToastType { DEFAULT, SUCCESS, ERROR };
    Q_ENUM(ToastType)

    explicit VxToast(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void set_text(const QString& text);
    QString key() const { return _key; }
    void set_key(const QString& key);
    ToastType type() const { return _type; }
    void set_type(ToastType type);
    QString icon() const { return _icon; }
    void set_icon(const QString& icon);
    QUrl icon_url() const;
    int extra() const { return _extra; }
    void set_extra(int extra);

signals:
    void changed();

private:
    QString _text;
    QString _key;
    ToastType _type = DEFAULT;
    QString _icon;
    int _extra = 0;
};

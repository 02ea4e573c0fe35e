#pragma once

#include "widgets/common/vx_abstract_button.h"

#include <QVariantMap>

// The base of every item-like button (cards, tiles, rows, tab items): a click sends the click
// event under `btn_name`, a switch-on the switch event (with "toggled_on" written into
// `event_args`). Nothing is sent while `btn_name` is empty; toggle buttons send no click event.
class VxBtnBase : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page WRITE set_page NOTIFY event_options_changed)
    Q_PROPERTY(QString btn_name READ btn_name WRITE set_btn_name NOTIFY event_options_changed)
    Q_PROPERTY(QVariantMap event_args READ event_args WRITE set_event_args NOTIFY event_options_changed)

public:
    explicit VxBtnBase(QQuickItem* parent = nullptr);

    int page() const { return _page; }
    void set_page(int page) { _page = page; emit event_options_changed(); }
    QString btn_name() const { return _btn_name; }
    void set_btn_name(const QString& name) { _btn_name = name; emit event_options_changed(); }
    QVariantMap event_args() const { return _event_args; }
    void set_event_args(const QVariantMap& args) { _event_args = args; emit event_options_changed(); }

    // The shared sends of the button family.
    static void post_click(const QString& btn_name, const QVariantMap& args);
    static void post_switch(const QString& btn_name, QVariantMap& args, bool on);

signals:
    void event_options_changed();

protected:
    void on_press() override;
    void on_toggle(bool on) override;

    int _page = 0;
    QString _btn_name;
    QVariantMap _event_args;
};

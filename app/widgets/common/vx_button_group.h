#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class VxAbstractButton;

// Toggle buttons of which at most one is pressed. Switching one on switches the others off.
class VxButtonGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allow_unpress READ allow_unpress WRITE set_allow_unpress NOTIFY allow_unpress_changed)
public:
    explicit VxButtonGroup(QObject* parent = nullptr);

    // True: a click on the pressed button switches it off, so the group can be left empty.
    bool allow_unpress() const { return _allow_unpress; }
    void set_allow_unpress(bool allow);

    // True: a click on the pressed button (staying pressed) is reported again as `pressed`.
    bool report_repeats() const { return _report_repeats; }
    void set_report_repeats(bool report) { _report_repeats = report; }

    QList<VxAbstractButton*> buttons() const;
    VxAbstractButton* pressed_button() const;

signals:
    // A click on one of the group's buttons.
    void pressed(VxAbstractButton* button);
    void allow_unpress_changed();

private:
    friend class VxAbstractButton;
    void _add(VxAbstractButton* button);
    void _remove(VxAbstractButton* button);
    void _switched_on(VxAbstractButton* button);

    QList<QPointer<VxAbstractButton>> _buttons;
    bool _allow_unpress = false;
    bool _report_repeats = false;
};

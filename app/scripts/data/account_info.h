#pragma once

#include <QObject>

// The credits balance. Never persisted: it starts at 0 every run and is set by the wallet
// refresh. Every assignment emits `on_wallet_changed`, also when the value is unchanged, so
// listeners re-read `credits()` after each refresh.
class AccountInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(double credits READ credits WRITE set_credits NOTIFY on_wallet_changed)
public:
    explicit AccountInfo(QObject* parent = nullptr) : QObject(parent) {}

    double credits() const { return _credits; }
    void set_credits(double credits) {
        _credits = credits;
        emit on_wallet_changed();
    }

signals:
    // The balance was assigned (or a listener should refresh what it shows of it).
    void on_wallet_changed();

private:
    double _credits = 0.0;
};

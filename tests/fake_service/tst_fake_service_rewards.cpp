// test-label: unit
// The fake's reward area and the day of its check-in, on its own UTC clock.
#include "fake_http_client.h"
#include "fake_service.h"

#include <QDateTime>

namespace {

// Seconds since the epoch for a moment in June 2025, as the double handed to set_utc_now. The
// month is fixed, so d has to stay within 1 to 30: utc(10, 12, 0, 0) is noon UTC on 10 June.
double utc(int d, int h, int m, int s) {
    return double(QDateTime(QDate(2025, 6, d), QTime(h, m, s), Qt::UTC).toSecsSinceEpoch());
}

} // namespace

// init and cleanup run around each test function, so balances, paid views and the clock start
// afresh and no test relies on what another one left behind.
class TestFakeServiceRewards : public QObject {
    Q_OBJECT

    fake::FakeService* _fake = nullptr;
    QNetworkAccessManager* _nam = nullptr;
    QString _alice, _bob;

    Answer api(const QByteArray& method, const QString& path, const QString& token, const QByteArray& body = {}) {
        return call(*_nam, method, _fake->api_base() + '/' + path, body, bearer(token));
    }
    // Yields an empty string when the answer carries no transaction, because missing JSON members
    // read as empty objects and strings. The tests check for that before they trust the id.
    QString create(const QString& token) {
        return api("POST", "reward/transaction", token, "{}").data().value("ad_reward_transaction").toObject()
            .value("tx_id").toString();
    }
    // GET looks at a transaction and DELETE tries to cancel it; both answer with the resulting
    // state in ad_reward_claim, so one helper reads either. Just the DELETE carries a JSON body.
    QString status(const QString& method, const QString& tx, const QString& token) {
        return api(method.toLatin1(), "reward/transaction/" + tx, token, method == "DELETE" ? "{}" : "")
            .data().value("ad_reward_claim").toObject().value("status").toString();
    }
    // Plays the ad network's part. The callback's own answer is dropped; what counts is the number
    // of grants the fake has recorded for this transaction so far, so a repeated call still
    // returns 1.
    int pay(const QString& tx) {
        call(*_nam, "POST", _fake->ad_network_callback_url(), json_body({{"custom_data", tx}}));
        return _fake->reward_grants(tx);
    }

private slots:
    void init() {
        _fake = new fake::FakeService;
        QVERIFY(_fake->start());
        _nam = new QNetworkAccessManager;
        _fake->set_utc_now(utc(10, 12, 0, 0));
        _alice = _fake->issue_token("alice");
        _bob = _fake->issue_token("bob");
    }
    void cleanup() {
        delete _nam;
        delete _fake;
    }

    // One paid view per transaction, credited once; the sixth of a day is the last.
    void transactions_pay_once() {
        const QString tx = create(_alice);
        QVERIFY(!tx.isEmpty());
        QCOMPARE(status("GET", tx, _alice), QStringLiteral("pending"));
        QCOMPARE(pay(tx), 1);
        QCOMPARE(pay(tx), 1); // a second callback grants nothing
        QCOMPARE(_fake->balance("alice"), 1000 + 25);
        QCOMPARE(status("GET", tx, _alice), QStringLiteral("paid"));
        // Cancelling after payment changes nothing: the state stays paid.
        QCOMPARE(status("DELETE", tx, _alice), QStringLiteral("paid"));
        QCOMPARE(status("GET", tx, _bob), QStringLiteral("user_mismatch"));
        QCOMPARE(status("GET", "rtx-999", _alice), QStringLiteral("not_found"));
        // Five more paid views on top of the one above make six, which uses up the day's limit
        // before the refusal below.
        for (int i = 1; i < 6; ++i) QCOMPARE(pay(create(_alice)), 1);
        QCOMPARE(_fake->reward_paid_views("alice"), 6);
        QCOMPARE(api("POST", "reward/transaction", _alice, "{}").code(), 4201);
        // A new UTC day clears the count.
        _fake->set_utc_now(utc(11, 0, 0, 1));
        QVERIFY(!create(_alice).isEmpty());
    }

    void cancel_and_expiry() {
        const QString cancelled = create(_alice);
        QCOMPARE(status("DELETE", cancelled, _alice), QStringLiteral("canceled"));
        QCOMPARE(pay(cancelled), 0);
        const QString late = create(_alice);
        // Goes from 12:00:00 to 12:10:01. By then the pending transaction has lapsed, and neither
        // a cancel nor a late callback may change that or touch the balance.
        _fake->advance_utc(601);
        QCOMPARE(status("GET", late, _alice), QStringLiteral("expired"));
        QCOMPARE(status("DELETE", late, _alice), QStringLiteral("expired"));
        QCOMPARE(pay(late), 0);
        QCOMPARE(_fake->balance("alice"), 1000);
    }

    // The same quota, 2 views used out of 6, in three answer layouts. The extra parentheses around
    // the expected objects keep the macro from splitting them at their commas.
    void quota_shapes() {
        _fake->set_reward_paid_views("alice", 2);
        QCOMPARE(api("GET", "reward/quota", _alice).data(), (QJsonObject{{"claimed_count", 2}, {"daily_limit", 6}}));
        _fake->set_quota_shape(fake::FakeService::QuotaShape::NESTED_TEXT);
        QCOMPARE(api("GET", "reward/quota", _alice).data(),
                 (QJsonObject{{"reward_quota", QJsonObject{{"used", "2"}, {"remaining", 4}}}}));
        _fake->set_quota_shape(fake::FakeService::QuotaShape::REMAINING_TOTAL);
        QCOMPARE(api("GET", "reward/quota", _alice).data(), (QJsonObject{{"remaining", 4}, {"total", 6}}));
    }

    void checkin_day() {
        // Two seconds before midnight: one step forward stays on 10 June, the next two seconds
        // cross into 11 June.
        _fake->set_utc_now(utc(10, 23, 59, 58));
        QCOMPARE(api("POST", "user/checkin", _alice, "{}").code(), 0);
        QCOMPARE(api("POST", "user/checkin", _alice, "{}").code(), 4000);
        _fake->advance_utc(1);
        QVERIFY(api("GET", "user/checkin", _alice).data().value("checkin").toObject().value("today_checkin").toBool());
        _fake->advance_utc(2); // 00:00:01 the next day
        const QJsonObject record = api("GET", "user/checkin", _alice).data().value("checkin").toObject();
        QCOMPARE(record.value("today_checkin").toBool(), false);
        // The new day clears today_checkin but keeps the running number, so the next check-in
        // makes it 2.
        QCOMPARE(record.value("num").toInt(), 1);
        QCOMPARE(api("POST", "user/checkin", _alice, "{}").data().value("checkin").toObject().value("num").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFakeServiceRewards)
#include "tst_fake_service_rewards.moc"

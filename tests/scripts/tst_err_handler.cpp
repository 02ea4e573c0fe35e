// test-label: unit
// Error records printed to the console: their text and JSON forms, the detail of a failed server
// call, and no credential in what is printed.
#include "scripts/utils/err_handler.h"
#include "scripts/vx_device_info.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

// Compares error records with their exact printed text. ErrData holds one record and formats it as
// text or JSON, ErrData::now() fills in time and device, and ErrHandler::report() prints such a
// record as a warning. ErrHandler::network_detail() builds the detail text for a server call and
// blanks out credentials in both the input and the response.
class TestErrHandler : public QObject {
    Q_OBJECT

private slots:
    void record_forms() {
        // The %1 in the detail must come out unchanged, not be taken for a placeholder while the
        // text is put together.
        const ErrData data{"2025-05-04T13:02:11", "iPhone14,2", "iOS", "task_info", "poll", "detail with %1 in it"};
        QCOMPARE(data.to_string(),
                 QStringLiteral("========ERR========\n2025-05-04T13:02:11 iPhone14,2-iOS\ntask_info.poll\ndetail with %1 in it\n"));
        // Parsed back before comparing, so the order of the keys does not matter. The indentation
        // needs its own check below, as parsing loses it.
        const QJsonObject json = QJsonDocument::fromJson(data.to_json().toUtf8()).object();
        QCOMPARE(json, (QJsonObject{{"time", "2025-05-04T13:02:11"}, {"os_model_name", "iPhone14,2"}, {"os_name", "iOS"},
                                    {"script_name", "task_info"}, {"function_name", "poll"},
                                    {"detail", "detail with %1 in it"}}));
        QVERIFY(data.to_json().contains("\n    \"detail\""));   // indented
    }

    // The record of now: the local clock as an ISO date-time, this device's model and OS.
    void report_prints_a_record_of_now() {
        const ErrData data = ErrData::now("startup", "_load_data", "x");
        static const QRegularExpression iso("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$");
        QVERIFY2(iso.match(data.time).hasMatch(), qPrintable(data.time));
        QCOMPARE(data.os_name, VxDeviceInfo::os_name());
        QVERIFY(!data.os_model_name.isEmpty());
        // Must come before the report. It keeps the expected warning out of the log, and QtTest
        // fails the test if no matching message arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            "^========ERR========\\n\\S+ \\S+-\\S+\\nstartup\\._load_data\\nsomething failed\\n$"));
        ErrHandler::report("startup", "_load_data", "something failed");
    }

    void network_detail_data() {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("response");
        QTest::addColumn<QString>("detail");
        // Text that is not JSON, such as an HTML error page, is printed as it came.
        QTest::newRow("texts") << QVariant("page=1") << QVariant("<html>502</html>")
                               << "restful_api: task/list\n\ninput: \npage=1\n\nresponse: \n<html>502</html>\n";
        QTest::newRow("JSON, secrets redacted")
            << QVariant(QVariantMap{{"device_id", "d-123"}, {"transaction_id", "t-9"}, {"page", 1}})
            << QVariant(R"({"code":0,"data":{"token":{"token_str":"abc.def"},"credits":5}})")
            << "restful_api: task/list\n\ninput: \n{\n    \"device_id\": \"<redacted>\",\n    \"page\": 1,\n"
               "    \"transaction_id\": \"<redacted>\"\n}\n\nresponse: \n{\n    \"code\": 0,\n    \"data\": {\n"
               "        \"credits\": 5,\n        \"token\": \"<redacted>\"\n    }\n}\n";
    }
    void network_detail() {
        QFETCH(QVariant, input);
        QFETCH(QVariant, response);
        QFETCH(QString, detail);
        QCOMPARE(ErrHandler::network_detail("task/list", input, response), detail);
    }
};

QTEST_MAIN(TestErrHandler)
#include "tst_err_handler.moc"

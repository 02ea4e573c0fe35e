#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

// One error record: when and where it happened (device model, OS, script, function) and what
// happened.
struct ErrData {
    QString time;           // the local system clock, ISO date-time ("2025-05-04T13:02:11")
    QString os_model_name;
    QString os_name;
    QString script_name;
    QString function_name;
    QString detail;

    // A record of now on this device.
    static ErrData now(const QString& script_name, const QString& function_name, const QString& detail);
    // The device's model where the system names one; desktops name none ("GenericDevice").
    static QString device_model_name();

    // "========ERR========\n<time> <model>-<os>\n<script>.<function>\n<detail>\n"
    QString to_string() const;
    // Indented JSON with the keys "time", "os_model_name", "os_name", "script_name",
    // "function_name" and "detail".
    QString to_json() const;
};

// Prints error records to the console; nothing is sent anywhere.
class ErrHandler {
public:
    ErrHandler() = delete;

    static void report(const QString& script_name, const QString& function_name, const QString& detail);
    // A failed server call: the detail is "restful_api: <path>\n\ninput: \n<input>\n\nresponse:
    // \n<response>\n". Input and response are shown as JSON where they are JSON (a map, a list or
    // a JSON text), with the value of every secret field (tokens, device and store identities,
    // authorisation) replaced by "<redacted>", so the console never shows a credential.
    static void report_network_err(const QString& script_name, const QString& function_name,
                                   const QString& rest_path, const QVariant& input, const QVariant& response);

    // The network detail of report_network_err.
    static QString network_detail(const QString& rest_path, const QVariant& input, const QVariant& response);
};

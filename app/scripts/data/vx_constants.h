#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Enumerations and fixed tables shared across the app. Read-only; nothing here holds state.
namespace VxConstants {
Q_NAMESPACE
QML_ELEMENT

// The kinds of server task the app creates or reads.
enum CreateType {
    TEXT_TO_MODEL,
    IMAGE_TO_MODEL,
    CONVERT_MODEL,
    TEXTURE_MODEL,
    GENERATE_IMAGE,
    ANIMATE_PRERIGCHECK,
    ANIMATE_RIG,
};
Q_ENUM_NS(CreateType)

// The kinds of list the list views know. The numbers stay inside the app.
enum ListType {
    MINE,
    TEXT_CREATE,
    IMAGE_CREATE,
    HOME,
    EDIT_MINE,
    BACKGROUND_IMAGE,
    HOME_RECOMMEND,
    RECOMMEND,
    GALLERY,
    HOME_GALLERY,
    MY_COLLECTIONS,
    TASK_PLACE_LIST,
    MY_TASK_PLACE,
    EDIT_SELECT_MODELS,
    ANIM_BIPED_1,
    MARKS,
    EDIT_SELECT_MARKS,
    EDIT_MARKS,
    EVENTS,
    FEATURED_COLLECTION, // the works of one featured collection (featured_detail)
};
Q_ENUM_NS(ListType)

// The viewer modes handed to the task detail page.
enum TaskModelType { View, Background, Texture, Segmentation, Retopology };
Q_ENUM_NS(TaskModelType)

// Download formats, in the order the download dialog offers them.
enum DownloadType { GLB, USD, FBX, OBJ, STL, MF3 };
Q_ENUM_NS(DownloadType)

// The state of an export button (download sheet, AR dialog).
enum DownloadStatus { DEFAULT, LOADING, LOADED, FAILED };
Q_ENUM_NS(DownloadStatus)

// The icon animation of a tab item.
enum BtnAnimType { NONE, FILL, FADE };
Q_ENUM_NS(BtnAnimType)

// Creation type to its server string.
extern const QMap<CreateType, QString> CreateTypeDic;

// Durations in seconds: "SLIDE", "DIALOG", "FADE", "SLIDE_BUTTON", "SWITCH_BUTTON".
extern const QMap<QString, double> ANIM_TIME;

// The model versions of the generation service, keyed by version; each row holds
// "model_version", "title", "desc" and "speed" (translation keys).
extern const QVariantMap ModelVersions;
// The same rows in the order they are offered.
extern const QVariantList ModelVersionList;

// The outside image models, in order: "model_version", "title", "desc".
extern const QVariantList ImageModels;

// The seven styles of image optimisation, in order: "model_version", "title", "prompt".
extern const QVariantList ImageStyles;

// The restyle presets of a photographed scene: "title", "prompt" and "extra" (a format whose
// one "%s", at its end, takes the user's background text).
extern const QVariantList PlaceStyleList;

// The six ground presets of scene composition: "index" 1 to 6, "cover", "title", "desc".
extern const QVariantList TaskPlaces;

// Built-in account terms used until the server's arrive; only "price" is used, in the shape of
// the credit-cost answer (tables of {"amount" (negative), "category", "price_id"}).
extern const QVariantMap LocalEntitlement;

// The legal pages: deployment settings (build configuration, overridden by QUORB_PRIVACY_URL,
// QUORB_TERMS_URL and QUORB_USER_TERMS_URL).
extern const QString PRIVACY_URL;
extern const QString TERMS_URL;
extern const QString USER_TERMS_URL;

// The Z8 model version: its models take a face count and no texture settings.
inline const QString Z8_MODEL_VERSION = QStringLiteral("Z8-20260311");

// Layouts of the stock dialogs.
inline const QString DIALOG_CENTER_RES = QStringLiteral("widgets/dialog/vx_center_dialog");
inline const QString DIALOG_BOTTOM_RES = QStringLiteral("widgets/dialog/vx_bottom_dialog");
inline const QString DIALOG_MENU_RES = QStringLiteral("widgets/dialog/vx_menu_dialog");

// The server string of a creation type; empty for a value without one.
QString create_type_to_string(int type);

// The first creation type whose server string is `type_str`; TEXT_TO_MODEL when none is.
CreateType string_to_create_type(const QString& type_str);

} // namespace VxConstants

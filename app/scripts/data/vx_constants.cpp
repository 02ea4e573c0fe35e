/*
 * Builds the app's shared tables once, during static initialisation, out of small helpers that
 * turn literals into QVariantMap rows. Rows are read by string key, so a misspelt key shows up as
 * an empty value and not as a build error. Tables in this file are initialised from top to bottom,
 * and a table that uses another has to stand below it. The two lookup functions at the end
 * translate between creation types and their server strings by scanning CreateTypeDic.
 */
#include "scripts/data/vx_constants.h"

#include "env_config.h"
#include "scripts/env.h"

namespace VxConstants {

namespace {

// Derives three translation keys from one stem: "LOC_VERSION_3_0" gives itself as title, then
// "LOC_VERSION_3_0_DESC" and "LOC_VERSION_3_0_SPEED". A new version therefore needs all three
// translations.
QVariantMap model_version(const QString& version, const QString& loc) {
    return {{QStringLiteral("model_version"), version},
            {QStringLiteral("title"), loc},
            {QStringLiteral("desc"), loc + QStringLiteral("_DESC")},
            {QStringLiteral("speed"), loc + QStringLiteral("_SPEED")}};
}

// When a key is given twice, the later value replaces the earlier one.
QVariantMap row(std::initializer_list<std::pair<QString, QVariant>> fields) {
    QVariantMap m;
    for (const auto& [k, v] : fields)
        m.insert(k, v);
    return m;
}

// Credits are written as positive costs and stored negated, so 25 becomes an "amount" of -25.
// Negating here keeps the sign the same across all the price tables.
QVariantList price_rows(std::initializer_list<std::tuple<const char*, int, const char*>> rows) {
    QVariantList list;
    for (const auto& [category, credits, price_id] : rows)
        list.append(row({{QStringLiteral("amount"), -credits},
                         {QStringLiteral("category"), QString::fromLatin1(category)},
                         {QStringLiteral("price_id"), QString::fromLatin1(price_id)}}));
    return list;
}

// Defined above the lists because ImageModels and ImageStyles copy it while they are being
// initialised; further down it would still be an empty string at that moment.
const QString GEMINI = QStringLiteral("gemini_2.5_flash_image_preview");

} // namespace

// Both directions of the lookup read this map, so a new CreateType needs an entry here. Without
// one it converts to an empty string, and its server string reads back as TEXT_TO_MODEL.
const QMap<CreateType, QString> CreateTypeDic = {
    {TEXT_TO_MODEL, QStringLiteral("text_to_model")},
    {IMAGE_TO_MODEL, QStringLiteral("image_to_model")},
    {CONVERT_MODEL, QStringLiteral("convert_model")},
    {TEXTURE_MODEL, QStringLiteral("texture_model")},
    {GENERATE_IMAGE, QStringLiteral("generate_image")},
    {ANIMATE_PRERIGCHECK, QStringLiteral("animate_prerigcheck")},
    {ANIMATE_RIG, QStringLiteral("animate_rig")},
};

const QMap<QString, double> ANIM_TIME = {
    {QStringLiteral("SLIDE"), 0.5},         {QStringLiteral("DIALOG"), 0.3},
    {QStringLiteral("FADE"), 0.3},          {QStringLiteral("SLIDE_BUTTON"), 0.4},
    {QStringLiteral("SWITCH_BUTTON"), 0.3},
};

const QVariantList ModelVersionList = {
    model_version(QStringLiteral("v2.5-20250123"), QStringLiteral("LOC_VERSION_2_5")),
    model_version(QStringLiteral("v3.0-20250812"), QStringLiteral("LOC_VERSION_3_0")),
    model_version(QStringLiteral("v3.1-20260211"), QStringLiteral("LOC_VERSION_3_1")),
    model_version(Z8_MODEL_VERSION, QStringLiteral("LOC_VERSION_Z_8")),
};

// Indexes the rows of ModelVersionList, which has to be initialised first. A QVariantMap sorts by
// key, and "Z8-20260311" comes before "v2.5-20250123" because capitals sort first, so the order of
// offer survives only in the list.
const QVariantMap ModelVersions = [] {
    QVariantMap m;
    for (const QVariant& r : ModelVersionList)
        m.insert(r.toMap().value(QStringLiteral("model_version")).toString(), r);
    return m;
}();

const QVariantList ImageModels = {
    row({{QStringLiteral("model_version"), QStringLiteral("flux.1_kontext_pro")},
         {QStringLiteral("title"), QStringLiteral("LOC_FLUX_KONTEXT")},
         {QStringLiteral("desc"), QStringLiteral("LOC_FLUX_KONTEXT_DESC")}}),
    row({{QStringLiteral("model_version"), GEMINI},
         {QStringLiteral("title"), QStringLiteral("LOC_GEMINI_2.5")},
         {QStringLiteral("desc"), QStringLiteral("LOC_GEMINI_2.5_DESC")}}),
    row({{QStringLiteral("model_version"), QStringLiteral("flux.1_dev")},
         {QStringLiteral("title"), QStringLiteral("LOC_FLUX")},
         {QStringLiteral("desc"), QStringLiteral("LOC_FLUX_DESC")}}),
    row({{QStringLiteral("model_version"), QStringLiteral("gpt_4o")},
         {QStringLiteral("title"), QStringLiteral("LOC_GPT_4O")},
         {QStringLiteral("desc"), QStringLiteral("LOC_GPT_4O_DESC")}}),
};

// Each style names the image model that runs its prompt, and each of those models also has a row
// in ImageModels.
const QVariantList ImageStyles = [] {
    const std::pair<QString, QString> styles[] = {
        {GEMINI,
         QStringLiteral("Make it a game-ready 3D model asset: a single object, isolated on the background.")},
        {GEMINI, QStringLiteral("Repaint this as a single isolated object in a thick impasto paint style.")},
        {GEMINI, QStringLiteral(
                     "Redraw as a black-and-white comic: a single object isolated on a black background.")},
        {GEMINI, QStringLiteral(
                     "Restyle the main objects in the look of a famous fantasy online role-playing game.")},
        {GEMINI,
         QStringLiteral("Restyle the main objects like a famous mobile strategy game, and add lighting.")},
        {GEMINI, QStringLiteral(
                     "Restyle the main objects like a famous dark action role-playing game, add lighting.")},
        {QStringLiteral("gpt_4o"),
         QStringLiteral("Turn the main objects into a 3D animated-film cartoon style, and add lighting.")},
    };
    QVariantList list;
    // Titles are numbered by position, from LOC_IMG_STYLE_1 to LOC_IMG_STYLE_7. Inserting or
    // reordering a style shifts the titles after it, so the translations have to move along.
    int n = 0;
    for (const auto& [model, prompt] : styles)
        list.append(row({{QStringLiteral("model_version"), model},
                         {QStringLiteral("title"), QStringLiteral("LOC_IMG_STYLE_%1").arg(++n)},
                         {QStringLiteral("prompt"), prompt}}));
    return list;
}();

// "prompt" is complete as it stands and asks for a fitting background, while "extra" takes the
// background from the user. Its "%s" is no QString::arg marker, so arg() would leave it in the
// text.
const QVariantList PlaceStyleList = {
    row({{QStringLiteral("title"), QStringLiteral("LOC_IMG_STYLE_3D")},
         {QStringLiteral("prompt"),
          QStringLiteral(
              "Make this image look like a scene from a top-tier video game: render it with fitting "
              "cinematic lighting and soft volumetric fog, and add a background that suits the content "
              "of the scene and its mood")},
         {QStringLiteral("extra"),
          QStringLiteral(
              "Make this image look like a scene from a top-tier video game, with fitting cinematic "
              "lighting and soft volumetric fog. Then change the image background to the following: %s")}}),
    row({{QStringLiteral("title"), QStringLiteral("LOC_IMG_STYLE_CONCEPTUAL")},
         {QStringLiteral("prompt"),
          QStringLiteral(
              "Turn this image into high-quality hand-drawn concept art for a top-tier video game, with "
              "confident painted strokes and rich detail, and add a background that suits the content "
              "of the scene and its mood.")},
         {QStringLiteral("extra"),
          QStringLiteral(
              "Turn this image into high-quality hand-drawn concept art for a top-tier video game, with "
              "confident painted strokes and rich detail, keeping the subject intact. The background "
              "has been changed to this: %s")}}),
};

// The loop bound and the length of `titles` have to agree, since titles[i - 1] is read without a
// check. Covers use a two-digit number, so index 1 gives cover-01.jpg.
const QVariantList TaskPlaces = [] {
    static const char* titles[] = {"White board", "Grass", "Water", "Street", "Snow", "Sand"};
    QVariantList list;
    for (int i = 1; i <= 6; ++i)
        list.append(
            row({{QStringLiteral("index"), i},
                 {QStringLiteral("cover"),
                  QStringLiteral("assets/imgs/task/place/cover-%1.jpg").arg(i, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("title"), QString::fromLatin1(titles[i - 1])},
                 {QStringLiteral("desc"), QString()}}));
    return list;
}();

// The table is chosen by quality and the row by "category". For text_to_model the cost is 25 in
// "task", 35 in "task_hd", 40 in "task_ultra" and 50 in "task_hd_ultra". Not every category is in
// every table: texture_model has no ultra price, and mesh_segmentation appears in "task" alone.
const QVariantMap LocalEntitlement = {
    {QStringLiteral("price"),
     QVariantMap{
         {QStringLiteral("other"), QVariantList()},
         {QStringLiteral("task"),
          price_rows({{"texture_model", 25, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a01"},
                      {"image_to_model", 25, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a02"},
                      {"text_to_model", 25, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a03"},
                      {"mesh_segmentation", 25, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a04"}})},
         {QStringLiteral("task_hd"),
          price_rows({{"texture_model", 35, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a11"},
                      {"text_to_model", 35, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a12"},
                      {"image_to_model", 35, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a13"}})},
         {QStringLiteral("task_hd_ultra"),
          price_rows({{"text_to_model", 50, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a21"},
                      {"image_to_model", 50, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a22"}})},
         {QStringLiteral("task_ultra"),
          price_rows({{"text_to_model", 40, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a31"},
                      {"image_to_model", 40, "5b0f7c1e-2d4a-4c61-9a8e-1f0c3d2b6a32"}})},
     }},
};

// Read once at start-up and constant afterwards, so Env::reload_settings doesn't refresh them.
// Env::setting relies on no static object of its own, which makes it usable here whatever order
// the source files are initialised in.
const QString PRIVACY_URL = Env::setting("QUORB_PRIVACY_URL", QUORB_CFG_PRIVACY_URL);
const QString TERMS_URL = Env::setting("QUORB_TERMS_URL", QUORB_CFG_TERMS_URL);
const QString USER_TERMS_URL = Env::setting("QUORB_USER_TERMS_URL", QUORB_CFG_USER_TERMS_URL);

// For example, 1 gives "image_to_model" and 42 gives an empty string.
QString create_type_to_string(int type) {
    // An int outside the enumeration must not be cast to it: compare keys as ints instead.
    for (auto it = CreateTypeDic.constBegin(); it != CreateTypeDic.constEnd(); ++it)
        if (int(it.key()) == type) return it.value();
    return {};
}

// The match is exact and case-sensitive. An unknown word such as "mesh_segmentation" gives
// TEXT_TO_MODEL, so a caller that must tell the two apart has to check the string itself.
CreateType string_to_create_type(const QString& type_str) {
    for (auto it = CreateTypeDic.constBegin(); it != CreateTypeDic.constEnd(); ++it)
        if (it.value() == type_str) return it.key();
    return TEXT_TO_MODEL;
}

} // namespace VxConstants

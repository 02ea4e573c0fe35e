// test-label: unit
// Tasks on the fake: creation with credit charges, the walk through the states on the test's
// clock, and real GLB outputs read back with tinygltf.
#include "fake_http_client.h"
#include "fake_service.h"
#include "test_support.h"

#include <QImage>
#include <QJsonArray>

#include <tiny_gltf.h>

using fake::FakeService;
using fake::TaskScript;

// QObject has to be the first base for moc. FakeStage is set up and torn down around each test
// function and each data row, so tasks, scripts and balances don't carry over between rows.
class TestFakeServiceTasks : public QObject, FakeStage {
    Q_OBJECT

    QString api(const QString& path) const { return _fake->api_base() + '/' + path; }

    // Hands back the whole answer, so a caller can check the HTTP status, the service's code or
    // the new id in task_ids.
    Answer post_task(const QJsonObject& body) {
        return call(*_nam, "POST", api("task"), json_body(body), bearer(_token));
    }
    // One request supplies both parts of the answer: the task itself, and on demand the sub tasks
    // made from it. If the tasks array is empty, at(0) is undefined and the result is an empty
    // object, so later comparisons fail instead of crashing.
    QJsonObject detail(const QString& id, QJsonArray* subs = nullptr) {
        const Answer a = call(*_nam, "GET", api("task/" + id), {}, bearer(_token));
        if (subs)
            *subs = a.data().value("sub_tasks").toArray();
        return a.data().value("tasks").toArray().at(0).toObject();
    }
    // Creates the model straight on the fake, without a POST, and moves the task clock by 60 so
    // that it is finished. Call it before posting the task under test, or that task's walk would
    // be moved along too.
    QString model_task() {
        const QString id = _fake->create_task({{"task_type", "image_to_model"}, {"image", "https://img.invalid/a.png"}});
        _fake->advance_tasks(60);
        return id;
    }

private slots:
    void init() { open_stage(this); }
    void cleanup() { close_stage(); }

    void task_runs_to_success_with_its_model_data() {
        QTest::addColumn<QString>("task_type");
        QTest::addColumn<bool>("skinned");
        QTest::addColumn<int>("joints");      // of a skinned model
        QTest::addColumn<int>("keys");        // of its first clip
        QTest::addColumn<QString>("clip");    // the name of its first clip
        QTest::newRow("image to model") << "image_to_model" << false << 0 << 0 << "";
        // A skinned row states the joint count, the key count of the first clip and the clip's
        // name; here two joints and three keys under "idle". Static rows leave these at zero and
        // the test skips them.
        QTest::newRow("rig") << "animate_rig" << true << 2 << 3 << "idle";
        // The animated model: a figure whose one clip is named after the animation's key.
        QTest::newRow("retarget") << "animate_retarget" << true << 5 << 5 << "preset:biped:afraid";
        QTest::newRow("conversion to GLTF") << "convert_model" << false << 0 << 0 << "";
    }

    void task_runs_to_success_with_its_model() {
        QFETCH(QString, task_type);
        QFETCH(bool, skinned);
        QFETCH(int, joints);
        QFETCH(int, keys);
        QFETCH(QString, clip);
        // One body serves the three task types that start from a model: it carries the rig,
        // animation and format fields together, whichever of them the type needs.
        QJsonObject body{{"task_type", task_type}};
        if (task_type == QLatin1String("image_to_model")) {
            body.insert("image", "https://img.invalid/photo.jpg");
            body.insert("model_version", "v3.1-20260211");
        } else {
            // Evaluated before the POST below, so the 60 steps that finish the source model are
            // over when the new task starts out as queued.
            body.insert("original_model_task_id", model_task());
            body.insert("rig_type", "biped");
            body.insert("animation", "preset:biped:afraid");
            body.insert("animate_in_place", true);
            body.insert("format", "GLTF");
        }
        const Answer created = post_task(body);
        QCOMPARE(created.code(), 0);
        const QString id = created.data().value("task_ids").toArray().at(0).toString();
        QVERIFY(!id.isEmpty());

        QJsonObject r = detail(id);
        QCOMPARE(r.value("task_id").toString(), id);
        QCOMPARE(r.value("status").toString(), QStringLiteral("queued"));
        // The clock adds up: 3 is running, 5 is still running with more progress, 15 is success.
        // The two readings in between prove that progress grows but stays under 100 until the end.
        _fake->advance_tasks(3);
        r = detail(id);
        QCOMPARE(r.value("status").toString(), QStringLiteral("running"));
        const int p1 = r.value("progress").toInt();
        _fake->advance_tasks(2);
        const int p2 = detail(id).value("progress").toInt();
        QVERIFY(p1 > 0 && p2 > p1 && p2 < 100);
        // The output stays empty while the task runs, so a client can't pick up a model URL too
        // early.
        QVERIFY(detail(id).value("output").toObject().isEmpty());
        _fake->advance_tasks(10);
        r = detail(id);
        QCOMPARE(r.value("status").toString(), QStringLiteral("success"));
        QCOMPARE(r.value("progress").toInt(), 100);

        const QString url = r.value("output").toObject().value("model").toString();
        QVERIFY(url.startsWith(_fake->cdn_base()));
        const Answer file = call(*_nam, "GET", url);
        QCOMPARE(file.status, 200);
        QCOMPARE(file.headers.value("content-type"), QByteArray("model/gltf-binary"));
        QVERIFY(file.body.size() >= 1000);

        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string err, warn;
        // Parsing the downloaded bytes with a real loader checks the container, the buffers and
        // the accessors at once; on failure the loader's own message is shown.
        QVERIFY2(loader.LoadBinaryFromMemory(&model, &err, &warn,
                                             reinterpret_cast<const unsigned char*>(file.body.constData()),
                                             unsigned(file.body.size())),
                 err.c_str());
        QCOMPARE(model.meshes.size(), size_t(1));
        const tinygltf::Primitive& prim = model.meshes[0].primitives.at(0);
        for (const char* attr : {"POSITION", "NORMAL", "TEXCOORD_0"})
            QVERIFY2(prim.attributes.count(attr), attr);
        // 36 indices are 12 triangles, as many as a plain box takes.
        QVERIFY(model.accessors[size_t(prim.indices)].count >= 36);
        QCOMPARE(model.images.size(), size_t(1));
        QVERIFY(model.images[0].width > 0);   // the embedded texture decodes
        // A texture index of 0 ties the material to the model's first texture; an unset index
        // would be -1.
        QCOMPARE(model.materials.at(0).pbrMetallicRoughness.baseColorTexture.index, 0);
        // Static models must have no skin and no clip at all, so the counts are compared in both
        // cases and not just for skinned rows.
        QCOMPARE(model.skins.size(), size_t(skinned ? 1 : 0));
        QCOMPARE(model.animations.size(), size_t(skinned ? 1 : 0));
        if (skinned) {
            QVERIFY(prim.attributes.count("JOINTS_0") && prim.attributes.count("WEIGHTS_0"));
            QCOMPARE(model.skins[0].joints.size(), size_t(joints));
            // glTF pairs each joint with one inverse bind matrix, so this accessor has to be as
            // long as the joint list.
            QCOMPARE(model.accessors[size_t(model.skins[0].inverseBindMatrices)].count, size_t(joints));
            QVERIFY(model.animations[0].channels.size() >= 1);
            QCOMPARE(QString::fromStdString(model.animations[0].name), clip);
            const auto& sampler = model.animations[0].samplers[0];
            // A sampler's input holds the key times, so its count is the number of keys: 3 for the
            // rig, 5 for the retarget.
            QCOMPARE(model.accessors[size_t(sampler.input)].count, size_t(keys));
        }
    }

    // The models of the scene tests: each kind's file, with the triangles it is said to have.
    void scene_model_kinds_data() {
        // The kind travels as an int and is cast back to ModelKind in the test. An empty picture
        // list with status 200 means that the download works but must fail to load as glTF.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("pictures");
        using K = FakeService::ModelKind;
        QTest::newRow("display") << int(K::Display) << 200 << QStringList{"image/png"};
        QTest::newRow("group under a scaled parent") << int(K::Group) << 200 << QStringList{"image/png", "image/jpeg"};
        QTest::newRow("skinned") << int(K::Skinned) << 200 << QStringList{"image/png"};
        QTest::newRow("100k triangles") << int(K::Dense) << 200 << QStringList{"image/jpeg"};
        QTest::newRow("slow") << int(K::Slow) << 200 << QStringList{"image/png"};
        // The task still succeeds and names a URL; it is the download that answers 404.
        QTest::newRow("missing") << int(K::Missing) << 404 << QStringList{};
        QTest::newRow("not glTF") << int(K::NotGltf) << 200 << QStringList{};
    }
    void scene_model_kinds() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QStringList, pictures);
        const QString id = model_task();
        // Set after the task has finished, so the choice of file applies to a task that is already
        // in the success state.
        _fake->set_task_model(id, FakeService::ModelKind(kind));
        // The output names a model under two keys, and both have to lead to the same kind of file.
        for (const char* key : {"corv_model", "model"}) {
            const Answer file = call(*_nam, "GET", detail(id).value("output").toObject().value(key).toString());
            QCOMPARE(file.status, status);
            if (status != 200) continue;
            QVERIFY(file.body.size() >= 1000);
            tinygltf::TinyGLTF loader;
            tinygltf::Model model;
            std::string err, warn;
            const bool ok = loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(file.body.constData()),
                                                        unsigned(file.body.size()));
            // For the "not glTF" row the loader has to refuse the bytes; loading them would fail
            // the test just as a broken model would in the other rows.
            QCOMPARE(ok, !pictures.isEmpty());
            if (!ok) continue;
            // Three indices make a triangle. Each mesh is counted once, however many nodes place
            // it in the scene, and the sum has to match the number model_triangles states for this
            // kind.
            size_t triangles = 0;
            for (const tinygltf::Mesh& m : model.meshes)
                for (const tinygltf::Primitive& p : m.primitives) triangles += model.accessors[size_t(p.indices)].count / 3;
            QCOMPARE(int(triangles), FakeService::model_triangles(FakeService::ModelKind(kind)));
            QStringList mimes;
            for (const tinygltf::Image& i : model.images) mimes << QString::fromStdString(i.mimeType);
            // Compares order as well as content: the group's PNG has to come before its JPEG.
            QCOMPARE(mimes, pictures);
        }
    }

    void sub_tasks_travel_with_their_model() {
        const QString model = model_task();
        const QString check = post_task({{"task_type", "animate_prerigcheck"}, {"original_model_task_id", model}})
                                  .data().value("task_ids").toArray().at(0).toString();
        _fake->advance_tasks(60);
        // The check's answer is in its output: whether the model can be rigged, and with which rig
        // type.
        const QJsonObject c = detail(check);
        QCOMPARE(c.value("output").toObject().value("riggable").toBool(), true);
        QCOMPARE(c.value("output").toObject().value("rig_type").toString(), QStringLiteral("biped"));

        QJsonArray subs;
        // Asking for the source model also brings the check along, linked back through
        // original_task_id.
        detail(model, &subs);
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs[0].toObject().value("sub_type").toString(), QStringLiteral("animate_prerigcheck"));
        QCOMPARE(subs[0].toObject().value("original_task_id").toString(), model);

        const Answer list = call(*_nam, "GET", api("gallery?offset=0&size=12"), {}, bearer(_token));
        // The fake now holds two tasks, but the gallery counts the check as a sub task, so tasks
        // has one entry and has_more stays false for a page of 12.
        QCOMPARE(list.data().value("tasks").toArray().size(), 1);
        QCOMPARE(list.data().value("sub_tasks").toArray().size(), 1);
        QCOMPARE(list.data().value("has_more").toBool(), false);

        // Deleted: gone from the list, and its detail answers 4006.
        QCOMPARE(call(*_nam, "DELETE", api("task/" + model), "{}", bearer(_token)).code(), 0);
        const Answer gone = call(*_nam, "GET", api("task/" + model), {}, bearer(_token));
        QCOMPARE(gone.status, 404);
        QCOMPARE(gone.code(), 4006);
        QCOMPARE(call(*_nam, "GET", api("gallery?offset=0&size=12"), {}, bearer(_token))
                     .data().value("tasks").toArray().size(), 0);
    }

    // What the export flows download: a file per format, in its expected extension, and the
    // animated model of a retarget with one clip per animation.
    void sub_task_files_data() {
        // The bodies leave out original_model_task_id, since the source model doesn't exist until
        // the test runs and adds it.
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("file");          // the output's file name
        QTest::addColumn<QByteArray>("starts");     // the file's first bytes
        QTest::addColumn<QStringList>("clips");     // of a GLB
        QTest::newRow("GLB") << QJsonObject{{"task_type", "convert_model"}, {"format", "GLTF"}} << "converted.glb"
                             << QByteArray("glTF") << QStringList{};
        // An OBJ export comes as an archive: "PK\x03\x04" is the signature a zip file's first
        // entry starts with, as "glTF" is for a GLB.
        QTest::newRow("OBJ as a zip") << QJsonObject{{"task_type", "convert_model"}, {"format", "OBJ"}}
                                      << "converted.zip" << QByteArray("PK\x03\x04") << QStringList{};
        QTest::newRow("USDZ") << QJsonObject{{"task_type", "convert_model"}, {"format", "USDZ"}} << "converted.usdz"
                              << QByteArray("quorb") << QStringList{};
        // Two animations in one request must give one file with two clips, named after their keys
        // and in the order asked for.
        QTest::newRow("animations") << QJsonObject{{"task_type", "animate_retarget"},
                                                   {"animations", QJsonArray{"preset:biped:walk", "preset:biped:run"}},
                                                   {"animate_in_place", true}, {"format", "GLTF"}}
                                    << "animated.glb" << QByteArray("glTF")
                                    << QStringList{"preset:biped:walk", "preset:biped:run"};
        // No clips are listed because the result isn't a GLB; the empty list makes the test skip
        // the loader.
        QTest::newRow("animations in FBX") << QJsonObject{{"task_type", "animate_retarget"},
                                                          {"animations", QJsonArray{"preset:biped:walk"}}, {"format", "FBX"}}
                                           << "animated.fbx" << QByteArray("quorb") << QStringList{};
    }

    void sub_task_files() {
        QFETCH(QJsonObject, body);
        QFETCH(QString, file);
        QFETCH(QByteArray, starts);
        QFETCH(QStringList, clips);
        body.insert("original_model_task_id", model_task());
        const QString id = post_task(body).data().value("task_ids").toArray().at(0).toString();
        _fake->advance_tasks(60);
        const QString url = detail(id).value("output").toObject().value("model").toString();
        // The last part of the URL's path is the file name, which is where the expected extension
        // shows.
        QCOMPARE(url.section('/', -1), file);
        const Answer got = call(*_nam, "GET", url);
        QCOMPARE(got.status, 200);
        QVERIFY(got.body.startsWith(starts));
        QVERIFY(got.body.size() > 1000);
        if (!clips.isEmpty()) {
            tinygltf::TinyGLTF loader;
            tinygltf::Model model;
            std::string err, warn;
            QVERIFY(loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(got.body.constData()),
                                                unsigned(got.body.size())));
            QStringList names;
            for (const auto& a : model.animations) names << QString::fromStdString(a.name);
            QCOMPARE(names, clips);
        }
        // A size set per test: cut or padded.
        _fake->set_converted_size(999);
        QCOMPARE(call(*_nam, "GET", url).body.size(), 999);
        _fake->set_converted_size(5000);
        QCOMPARE(call(*_nam, "GET", url).body.size(), 5000);
    }

    void rig_and_animation_previews() {
        const QString model = model_task();
        const QString rig = post_task({{"task_type", "animate_rig"}, {"original_model_task_id", model}, {"rig_type", "biped"}})
                                .data().value("task_ids").toArray().at(0).toString();
        _fake->advance_tasks(60);
        QCOMPARE(detail(rig).value("output").toObject().value("rig_type").toString(), QStringLiteral("biped"));

        // Previews are static files addressed by rig type and clip name, and these requests carry
        // no token.
        const QString base = _fake->static_base() + "/anim/biped/";
        const Answer cover = call(*_nam, "GET", base + "press-up.png");
        QCOMPARE(cover.status, 200);
        // Decoding the bytes shows that the cover is a real picture and not just a 200 with some
        // content.
        QVERIFY(QImage::fromData(cover.body).width() > 0);
        const Answer video = call(*_nam, "GET", base + "walk.mp4");
        QCOMPARE(video.status, 200);
        QCOMPARE(video.headers.value("content-type"), QByteArray("video/mp4"));
        QVERIFY(video.body.size() > 1000);
        // A clip name the fake doesn't know answers 404, and so does a path that steps up out of
        // the biped folder.
        QCOMPARE(call(*_nam, "GET", base + "moonwalk.png").status, 404);
        QCOMPARE(call(*_nam, "GET", base + "../walk.png").status, 404);
    }

    void scripted_states() {
        TaskScript failing;
        // Each step is a state and how long it lasts. The test reads at 0 (pending), at 2
        // (running, which spans 1 to 3) and at 4 (failed); the last step, with length 0, is where
        // the task stays.
        failing.steps = {{"pending", 1}, {"running", 2}, {"failed", 0}};
        // Set by type and before the POST, so the task created below picks it up. The source model
        // is of another type and still runs to success.
        _fake->set_type_script("animate_prerigcheck", failing);
        const QString model = model_task();
        const QString id = post_task({{"task_type", "animate_prerigcheck"}, {"original_model_task_id", model}})
                               .data().value("task_ids").toArray().at(0).toString();
        QCOMPARE(detail(id).value("status").toString(), QStringLiteral("pending"));
        _fake->advance_tasks(2);
        QCOMPARE(detail(id).value("status").toString(), QStringLiteral("running"));
        _fake->advance_tasks(2);
        QCOMPARE(detail(id).value("status").toString(), QStringLiteral("failed"));
        QVERIFY(detail(id).value("output").toObject().isEmpty());

        // Per task, with an output override: a check that says the model cannot be rigged.
        TaskScript not_riggable;
        // A single success step of length 0 is reached at once, so no clock move is needed, and
        // the task that had failed now reports a result.
        not_riggable.steps = {{"success", 0}};
        not_riggable.output = {{"riggable", false}};
        _fake->set_task_script(id, not_riggable);
        // The default of true matters: if riggable were missing from the output, the comparison
        // with false would fail instead of passing by accident.
        QCOMPARE(detail(id).value("output").toObject().value("riggable").toBool(true), false);

        // Forces a state directly, without a script, even on a model that had already finished.
        _fake->set_task_status(model, "cancelled");
        QCOMPARE(detail(model).value("status").toString(), QStringLiteral("cancelled"));
    }

    void credits_are_charged_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("balance");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("balance_after");
        // The rows fix the prices through their balances: 25 for standard, 35 for hd (40 leaves
        // 5), 50 for hd ultra and 10 for an image. Each "short" row is one credit below its price.
        const QJsonObject standard{{"task_type", "image_to_model"}, {"image", "https://i.invalid/a.jpg"},
                                   {"texture_quality", "standard"}, {"texture_size", 2048}};
        // Each body is a copy of the one before with one field changed, so a difference in price
        // can be traced to that field.
        QJsonObject hd = standard;
        hd.insert("texture_quality", "detailed");
        QJsonObject hd_ultra = hd;
        hd_ultra.insert("geometry_quality", "detailed");
        const QJsonObject image{{"task_type", "generate_image"}, {"model_version", "gpt_4o"}, {"prompt", ""},
                                {"t_pose", false}, {"sketch_to_render", false}};
        QTest::newRow("standard, enough") << standard << 25 << 0 << 0;
        QTest::newRow("standard, short") << standard << 24 << 4017 << 24;
        QTest::newRow("hd") << hd << 40 << 0 << 5;
        QTest::newRow("hd, short") << hd << 34 << 4017 << 34;
        QTest::newRow("hd ultra") << hd_ultra << 50 << 0 << 0;
        QTest::newRow("image model") << image << 10 << 0 << 0;
        QTest::newRow("image model, short") << image << 9 << 4017 << 9;
    }

    void credits_are_charged() {
        QFETCH(QJsonObject, body);
        QFETCH(int, balance);
        QFETCH(int, code);
        QFETCH(int, balance_after);
        // Has to come before the POST, which is charged to this user.
        _fake->set_balance("user-1", balance);
        const Answer a = post_task(body);
        // A refusal must leave no trace: code 4017 comes with HTTP 402, the balance stays as it
        // was and no task is stored. A balance equal to the price is enough and ends at 0.
        QCOMPARE(a.code(), code);
        QCOMPARE(a.status, code ? 402 : 200);
        QCOMPARE(_fake->balance("user-1"), balance_after);
        QCOMPARE(_fake->task_ids().size(), code ? 0 : 1);
    }

    void refused_bodies_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("code");
        // Two groups of refusals: 4000 for a value the service doesn't know, such as a task type
        // or image model, and 4006 for a reference to something that doesn't exist.
        QTest::newRow("unknown type") << QJsonObject{{"task_type", "paint"}} << 4000;
        // This image is a storage key and has to match an upload, unlike the full https addresses
        // that other tests pass without uploading anything.
        QTest::newRow("image key never uploaded")
            << QJsonObject{{"task_type", "image_to_model"}, {"image", "uploads/x/none.png"}} << 4006;
        QTest::newRow("no original task")
            << QJsonObject{{"task_type", "animate_rig"}, {"original_model_task_id", "nope"}, {"rig_type", "biped"}}
            << 4006;
        QTest::newRow("unknown image model")
            << QJsonObject{{"task_type", "generate_image"}, {"model_version", "sd"}} << 4000;
    }

    void refused_bodies() {
        QFETCH(QJsonObject, body);
        QFETCH(int, code);
        QCOMPARE(post_task(body).code(), code);
        // Without a token nothing is created at all.
        const Answer anonymous = call(*_nam, "POST", api("task"), json_body(body));
        // The body is still the faulty one, yet the answer is 4019 and not the row's code, so the
        // token is checked before the content.
        QCOMPARE(anonymous.code(), 4019);
        // Covers both requests: neither the refused one nor the anonymous one may have stored a
        // task.
        QVERIFY(_fake->task_ids().isEmpty());
    }
};

// Runs on a QCoreApplication, which gives the network calls their event loop without needing a
// display; decoding a QImage works without a GUI as well.
QTEST_GUILESS_MAIN(TestFakeServiceTasks)
#include "tst_fake_service_tasks.moc"

/*
 * Derives the table of preset animations from a single list of names. List1 builds its rows from
 * names() on the first call, and find scans those rows by their type. Both lists are function
 * statics, so the returned references stay valid while the program runs.
 */
#include "scripts/data/biped_data.h"

#include <QVariantMap>

const QStringList& BipedData::names() {
    // The order here is the order of the rows. Each name also forms the title key, the type and
    // both file paths, so renaming an entry changes all four.
    static const QStringList list{
        "afraid", "agree", "angry_01", "angry_02", "angry_03", "basketball_shot", "bow", "box_01", "box_02",
        "box_03", "cast_a_spell", "cheer", "chop", "clap", "climb", "complain_01", "complain_02",
        "crossover_dribble", "cry", "dance_01", "dance_02", "dance_03", "dance_04", "dance_05", "dance_06",
        "defeat", "defeat_02", "depressed", "dig", "dive", "dribble", "fall", "fire", "flee_01", "flee_02",
        "flip", "fold_arms", "football_catch", "football_pass", "football_save", "freaky", "frightened",
        "front_kick_01", "front_kick_02", "frustrated_01", "frustrated_02", "greet_01", "greet_02", "greet_03",
        "greet_04", "heart_pose", "hit_to_body_01", "hit_to_body_02", "hit_to_head", "hit_to_side",
        "hit_to_stomach", "hug", "idle", "jump", "jump_down", "jump_rope_01", "jump_rope_02", "laugh_01",
        "laugh_02", "lift_heavy", "look_around", "make_a_call_01", "make_a_call_02", "pitch_baseball",
        "play_mobile_game", "play_video_game", "press-up", "run", "run_upstairs", "scared_01", "scared_02",
        "scratch", "shoot", "shovel", "sing_01", "sing_02", "sing_03", "sing_04", "sit", "slash", "sob",
        "standing_relax", "surf", "swagger", "swim", "turn", "volleyball", "wait", "walk", "warm_up",
        "wave_goodbye_01", "wave_goodbye_02"};
    return list;
}

const QVariantList& BipedData::List1() {
    static const QVariantList rows = [] {
        QVariantList out;
        for (const QString& name : names()) {
            // Only the title is upper-cased and hyphens stay: "press-up" gives "LOC_PRESS-UP" but
            // "/anim/biped/press-up.png".
            out.append(QVariantMap{{"title", QStringLiteral("LOC_") + name.toUpper()},
                                   {"type", QStringLiteral("preset:biped:") + name},
                                   {"cover", QStringLiteral("/anim/biped/%1.png").arg(name)},
                                   {"video", QStringLiteral("/anim/biped/%1.mp4").arg(name)}});
        }
        return out;
    }();
    return rows;
}

// The whole key must match, including case: "walk" alone finds nothing.
QVariantMap BipedData::find(const QString& type) {
    for (const QVariant& row : List1()) {
        if (row.toMap().value(QStringLiteral("type")).toString() == type) return row.toMap();
    }
    return {};
}

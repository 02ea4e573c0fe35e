#pragma once

#include <QStringList>
#include <QVariantList>

// The preset animations a rigged two-legged model can play, in their fixed (alphabetical)
// order. Each row is fully given by its name: "title" "LOC_" + NAME, "type"
// "preset:biped:" + name, "cover" "/anim/biped/" + name + ".png", "video" the same with ".mp4".
class BipedData {
public:
    BipedData() = delete;
    static const QStringList& names();
    // The 97 rows.
    static const QVariantList& List1();
    // The row of an animation key ("preset:biped:walk"), as a copy; empty when none.
    static QVariantMap find(const QString& type);
};

// test-label: unit
#include "scripts/utils/util_comm.h"

#include <QSet>
#include <QtTest>

namespace {

// An invalid time leaves the key out altogether, so an entry without create_time stays distinct
// from one whose create_time is present but holds a null value. The sort tests need both cases.
QVariantMap rec(const QString& id, const QVariant& time) {
    QVariantMap m{{"id", id}};
    if (time.isValid()) m.insert("create_time", time);
    return m;
}

// Cuts a list of entries down to their ids, so that a sort result can be compared as a plain list
// of strings and a failure shows the order at a glance.
QStringList ids(const QVariantList& list) {
    QStringList out;
    for (const QVariant& v : list)
        out << v.toMap().value("id").toString();
    return out;
}

// A node that takes its parent's material.
class MaterialNode : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool use_parent_material MEMBER use_parent_material)
public:
    using QObject::QObject;
    // The property is bound straight to this field, so a write through the property system shows
    // up here without a setter. It starts false, so a true value proves that the walk reached the
    // node.
    bool use_parent_material = false;
};

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once per
// row of that table and reads the row's values with QFETCH, by column name, so a column renamed in
// one slot must be renamed in the other.
class TestUtilComm : public QObject {
    Q_OBJECT
private slots:
    void safe_array_compare_data() {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("equal");
        const QVariant missing;
        // Wraps the numbers in a list and the list in a QVariant, because a row has to stream the
        // very type its column was declared with.
        auto l = [](std::initializer_list<int> v) {
            QVariantList out;
            for (int i : v)
                out << i;
            return QVariant(out);
        };
        // Without a depth argument the comparison stops after three elements. Here 4 and 5 stand
        // at index 3 and are not looked at, so the lists count as equal, while the row with 3
        // against 4 at index 2 does not.
        QTest::newRow("differ only from the fourth") << l({1, 2, 3, 4}) << l({1, 2, 3, 5}) << true;
        QTest::newRow("sizes differ") << l({1}) << l({1, 2}) << false;
        // An invalid variant counts as a list without elements: it equals an empty list and
        // another invalid variant, but not a list of one.
        QTest::newRow("empty and missing") << l({}) << missing << true;
        QTest::newRow("both missing") << missing << missing << true;
        QTest::newRow("one missing") << l({1}) << missing << false;
        QTest::newRow("differ in the third") << l({1, 2, 3}) << l({1, 2, 4}) << false;
        // Elements are compared by value across number types, so the int 1 matches the double 1.0.
        QTest::newRow("int and double") << l({1}) << QVariant(QVariantList{1.0}) << true;
        // The two sides hold different container types, a string list and a variant list, with the
        // same text inside. Equality must come from the elements, not from the type of the
        // container.
        QTest::newRow("texts") << QVariant(QStringList{"texture_model"})
                               << QVariant(QVariantList{"texture_model"}) << true;
    }

    void safe_array_compare() {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, equal);
        QCOMPARE(UtilComm::safe_array_compare(a, b), equal);
        // The swapped call must give the same answer, so each row also checks the case where the
        // missing or shorter list is on the other side.
        QCOMPARE(UtilComm::safe_array_compare(b, a), equal);
    }

    void safe_array_compare_depth() {
        // The third argument is the number of leading elements compared. Depth 1 sees 1 against 1
        // and stops; depth 2 goes on to 2 against 3 and finds the difference.
        QVERIFY(UtilComm::safe_array_compare(QVariantList{1, 2}, QVariantList{1, 3}, 1));
        QVERIFY(!UtilComm::safe_array_compare(QVariantList{1, 2}, QVariantList{1, 3}, 2));
    }

    void sort_by_key_data() {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        const QVariant none;
        // Entries b and d share the time 1, which shows whether the sort is stable, and x and y
        // lack the key. Descending is not ascending reversed: b stays ahead of d, and x and y stay
        // at the end in both directions.
        const QVariantList mixed{rec("a", 3),    rec("x", none), rec("b", 1),
                                 rec("y", none), rec("c", 2),    rec("d", 1)};
        QTest::newRow("ascending, stable, missing last")
            << mixed << true << QStringList{"b", "d", "c", "a", "x", "y"};
        QTest::newRow("descending, stable, missing last")
            << mixed << false << QStringList{"a", "c", "b", "d", "x", "y"};
        // Texts of this one ISO form order by time when compared as text, since the year comes
        // first and every field has a fixed width.
        QTest::newRow("iso texts") << QVariantList{rec("new", "2025-03-07T10:00:00Z"),
                                                   rec("old", "2024-01-01T00:00:00Z")}
                                   << true << QStringList{"old", "new"};
        // The text "5" is not turned into a number: it goes after 9 because the kind of value is
        // decided before its size.
        QTest::newRow("numbers before texts")
            << QVariantList{rec("t", "5"), rec("n", 9)} << true << QStringList{"n", "t"};
        // Entry n has the key with a null value and m has it with a map. Neither can be ordered
        // against numbers or texts, so both go last in list order, n before m, whichever direction
        // is asked for.
        const QVariantList kinds{rec("a", 3), rec("n", QVariant::fromValue(nullptr)), rec("b", 1), rec("s", "2025"),
                                 rec("m", QVariantMap{{"odd", 1}}), rec("t", "2024")};
        QTest::newRow("ascending: numbers, texts, then null and other values")
            << kinds << true << QStringList{"b", "a", "t", "s", "n", "m"};
        QTest::newRow("descending: numbers, texts, then null and other values")
            << kinds << false << QStringList{"a", "b", "s", "t", "n", "m"};
        QTest::newRow("no entry has the key")
            << QVariantList{rec("p", none), rec("q", none)} << true << QStringList{"p", "q"};
    }

    void sort_by_key() {
        QFETCH(QVariantList, list);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        QCOMPARE(ids(UtilComm::sort_by_key(list, "create_time", ascending)), order);
    }

    void sort_by_key_large_mixed_list_is_safe() {
        // Many entries with and without the key, some of odd types: the order must stay valid,
        // numbers first (descending, stable), then the odd values and then the entries without
        // the key, each in their original order.
        QVariantList list;
        QVariantList numbers, odd, missing;
        for (int i = 0; i < 2000; ++i) {
            QVariant time;
            // For i % 3 == 2 the time stays invalid and rec leaves the key out. The remainder by
            // 17 gives many entries the same number, so an unstable sort would show.
            if (i % 3 == 0)
                time = i % 17;
            else if (i % 3 == 1)
                time = QVariantMap{{"odd", i}};
            const QVariantMap entry = rec(QString::number(i), time);
            list << entry;
            (i % 3 == 0 ? numbers : i % 3 == 1 ? odd : missing) << entry;
        }
        // Builds the expected order independently. The strict comparison makes equal times
        // equivalent, and stable_sort then keeps them in the order they were added.
        std::stable_sort(numbers.begin(), numbers.end(), [](const QVariant& a, const QVariant& b) {
            return a.toMap().value("create_time").toInt() > b.toMap().value("create_time").toInt();
        });
        QCOMPARE(ids(UtilComm::sort_by_key(list, "create_time", false)), ids(numbers + odd + missing));
    }

    void random_number() {
        // Zero and negative limits give 0, and so does 1, whose sole possible value is 0.
        QCOMPARE(UtilComm::random_number(0), 0);
        QCOMPARE(UtilComm::random_number(-3), 0);
        QCOMPARE(UtilComm::random_number(1), 0);
        QSet<int> seen;
        // The limit itself is excluded, so the results are 0 to 3. With even, independent draws
        // the chance that 500 of them miss one given value is 0.75 to the power 500, so the check
        // for four distinct values does not fail by bad luck.
        for (int i = 0; i < 500; ++i) {
            const int n = UtilComm::random_number(4);
            QVERIFY(n >= 0 && n < 4);
            seen.insert(n);
        }
        QCOMPARE(seen.size(), 4);
    }

    void get_random_array_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << 0 << 3 << 0;
        QTest::newRow("five of target 3") << 5 << 3 << 3;
        // A target above the size gives the whole list, 5 elements and not 8, with no element
        // repeated to fill up.
        QTest::newRow("five of target 8: all, shuffled") << 5 << 8 << 5;
        QTest::newRow("target equal to size") << 4 << 4 << 4;
        QTest::newRow("target 0") << 4 << 0 << 0;
    }

    void get_random_array() {
        QFETCH(int, size);
        QFETCH(int, target);
        QFETCH(int, expected);
        QVariantList list;
        for (int i = 0; i < size; ++i)
            list << QString("e%1").arg(i);
        const QVariantList picked = UtilComm::get_random_array(list, target);
        QCOMPARE(picked.size(), expected);
        // The source texts e0, e1 and so on are all different, so as many distinct texts as picked
        // elements means that no element was taken twice.
        QSet<QString> distinct;
        for (const QVariant& v : picked) {
            QVERIFY(list.contains(v));
            distinct.insert(v.toString());
        }
        QCOMPARE(distinct.size(), expected);
    }

    void transform_round_trip() {
        // Each call multiplies on the right, so the translation, made first, is neither turned nor
        // scaled and comes out as the origin. The turn about the y axis leaves that axis alone, so
        // its y component is just the scale, 2.
        QMatrix4x4 m;
        m.translate(1.5f, -2.f, 3.25f);
        m.rotate(30.f, 0.f, 1.f, 0.f);
        m.scale(2.f);
        const QVariantMap d = UtilComm::transform3d_to_dict(m);
        QCOMPARE(d.value("origin").toMap().value("x").toDouble(), 1.5);
        QCOMPARE(d.value("basis").toMap().value("y").toMap().value("y").toDouble(), 2.0);
        QCOMPARE(UtilComm::dict_to_transform3d(d), m);
    }

    void transform_gaps_data() {
        QTest::addColumn<QVariantMap>("dict");
        QTest::addColumn<QMatrix4x4>("expected");
        QMatrix4x4 moved;
        moved.translate(0.f, 4.f, 0.f);
        // Row 0, column 0 is the x component of the x axis. The other components and the two axes
        // that the dictionary leaves out keep their identity values.
        QMatrix4x4 stretched;
        stretched(0, 0) = 3.f;
        QTest::newRow("empty is identity") << QVariantMap() << QMatrix4x4();
        QTest::newRow("origin only, one component")
            << QVariantMap{{"origin", QVariantMap{{"y", 4}}}} << moved;
        QTest::newRow("axis with one component")
            << QVariantMap{{"basis", QVariantMap{{"x", QVariantMap{{"x", 3}}}}}} << stretched;
    }

    void transform_gaps() {
        QFETCH(QVariantMap, dict);
        QFETCH(QMatrix4x4, expected);
        QCOMPARE(UtilComm::dict_to_transform3d(dict), expected);
    }

    void use_parent_material_reaches_every_descendant() {
        // The root is on the stack and, as parent, deletes the two heap nodes when it goes out of
        // scope.
        MaterialNode root;
        auto* plain = new QObject(&root); // no such property: skipped, its children still reached
        auto* deep = new MaterialNode(plain);
        UtilComm::set_use_parent_material_recursive(&root);
        QVERIFY(root.use_parent_material);
        QVERIFY(deep->use_parent_material);
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc file must be included below
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUtilComm)
#include "tst_util_comm.moc"

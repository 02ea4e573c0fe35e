#pragma once

#include <QHash>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Layout boxes for layouts that code fills at run time (the lists): children are placed once
// per frame, in Qt Quick's polish pass, from their implicit sizes. Hidden children take no
// room. VxBox stacks its children along its axis (each spanning the box across it) or, as a
// margin box, lays every child over the whole inner area; its implicit size follows its
// children. VxGrid places children in rows of `columns` cells.
class VxLayoutBox : public QQuickItem {
    Q_OBJECT
public:
    explicit VxLayoutBox(QQuickItem* parent = nullptr);
    ~VxLayoutBox() override;
    // Lays out every box with a pending layout now, outer boxes first, until none is pending
    // (Qt's own polish pass comes only with the next rendered frame).
    static void flush_all();
    // Lays the children out now when a layout is pending (tests, and callers that read sizes
    // at once).
    Q_INVOKABLE void relayout();
    // Lays the children out again at the next polish (after a reorder, which Qt reports to no
    // one).
    void invalidate() { _schedule(); }
    // Hides a child that lies far outside what its list shows, so that it is not drawn, while it
    // keeps its place in the layout.
    static void set_culled(QQuickItem* child, bool culled);
    static bool is_culled(const QQuickItem* child);

protected:
    virtual void _layout() = 0;
    void _schedule();
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
    QList<QQuickItem*> _shown_children() const;

private:
    void _watch(QQuickItem* child);
    void _unwatch(QQuickItem* child);
    QHash<QQuickItem*, QList<QMetaObject::Connection>> _watched;
    bool _pending = false;
    bool _in_layout = false;
};

class VxBox : public VxLayoutBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode WRITE set_mode NOTIFY box_changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE set_spacing NOTIFY box_changed)
    Q_PROPERTY(qreal padding_left READ padding_left WRITE set_padding_left NOTIFY box_changed)
    Q_PROPERTY(qreal padding_top READ padding_top WRITE set_padding_top NOTIFY box_changed)
    Q_PROPERTY(qreal padding_right READ padding_right WRITE set_padding_right NOTIFY box_changed)
    Q_PROPERTY(qreal padding_bottom READ padding_bottom WRITE set_padding_bottom NOTIFY box_changed)
public:
    enum Mode { VERTICAL, HORIZONTAL, STACK };
    Q_ENUM(Mode)

    explicit VxBox(QQuickItem* parent = nullptr) : VxLayoutBox(parent) {}

    Mode mode() const { return _mode; }
    void set_mode(Mode m);
    qreal spacing() const { return _spacing; }
    void set_spacing(qreal s);
    qreal padding_left() const { return _pl; }
    qreal padding_top() const { return _pt; }
    qreal padding_right() const { return _pr; }
    qreal padding_bottom() const { return _pb; }
    void set_padding_left(qreal v);
    void set_padding_top(qreal v);
    void set_padding_right(qreal v);
    void set_padding_bottom(qreal v);
    void set_paddings(qreal left, qreal top, qreal right, qreal bottom);

signals:
    void box_changed();

protected:
    void _layout() override;

private:
    Mode _mode = VERTICAL;
    qreal _spacing = 0;
    qreal _pl = 0, _pt = 0, _pr = 0, _pb = 0;
};

class VxGrid : public VxLayoutBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns WRITE set_columns NOTIFY grid_changed)
    Q_PROPERTY(qreal h_separation READ h_separation WRITE set_h_separation NOTIFY grid_changed)
    Q_PROPERTY(qreal v_separation READ v_separation WRITE set_v_separation NOTIFY grid_changed)
    Q_PROPERTY(bool expand_columns READ expand_columns WRITE set_expand_columns NOTIFY grid_changed)
public:
    explicit VxGrid(QQuickItem* parent = nullptr) : VxLayoutBox(parent) {}

    int columns() const { return _columns; }
    void set_columns(int c);
    qreal h_separation() const { return _h_sep; }
    void set_h_separation(qreal v);
    qreal v_separation() const { return _v_sep; }
    void set_v_separation(qreal v);
    // true: columns share the grid's width equally; false: each is as wide as its widest child.
    bool expand_columns() const { return _expand; }
    void set_expand_columns(bool on);
    // The width of one column when they share the grid's width.
    qreal column_width() const;

signals:
    void grid_changed();

protected:
    void _layout() override;

private:
    int _columns = 1;
    qreal _h_sep = 0, _v_sep = 0;
    bool _expand = true;
};

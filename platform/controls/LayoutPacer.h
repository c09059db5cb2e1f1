#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPointer>

class QAbstractTextDocumentLayout;
class QTextDocument;

// Lays a long document out in small slices, one per turn of the event loop.
//
// Qt lays a document out lazily once it is shown: the first page at once, the
// rest on a 10 ms timer whose step doubles each time, up to 200,000
// characters. On a long text that is a step of a tenth of a second and more,
// and the window stands still for each. The pacer takes that timer's turns
// over until the document is laid out to its end; the view's own needs (a
// page scrolled to, a position asked for) are still laid out at once.
class LayoutPacer : public QObject {
public:
    // Characters laid out per turn: a few milliseconds of shaped right-to-left
    // text.
    static constexpr int kSliceCharacters = 4000;

    explicit LayoutPacer(QObject* parent = nullptr);

    // Paces the document's layout from its start; a further call starts over
    // with the new document. The document must have its layout and page size
    // (a view shows it).
    void pace(QTextDocument* document);
    bool pacing() const { return slices_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void stop();

    QPointer<QTextDocument> document_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    int position_ = 0;
    QBasicTimer slices_;
};

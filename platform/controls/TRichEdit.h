#pragma once

#include "LayoutPacer.h"
#include "bevels.h"
#include "bidi.h"
#include "colors.h"

#include <QTextEdit>

enum TBorderStyle { bsNone, bsSingle };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

// A rich-text view in the manner of the Windows rich edit control: loads RTF
// (else plain text), wraps long lines, keeps its vertical scroll bar, lets
// the user select and type, and never saves.
class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    // The text limit a successful load sets (EM_EXLIMITTEXT's 0x7FFFFFF0).
    static constexpr qint64 kLoadedTextLimit = 2147483632;
    // Rich Edit's limit for typing until something sets another.
    static constexpr qint64 kDefaultTextLimit = 32767;

    explicit TRichEdit(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void setColor(TColor color);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    TBevelKind BevelKind() const { return bevelKind_; }
    void setBevelKind(TBevelKind kind);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool hide);
    // Follows the parent's reading order until set; see bidi.h.
    TBiDiMode BiDiMode() const;
    void setBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void setParentBiDiMode(bool follow);
    // How many characters the user may bring in by typing or pasting.
    qint64 TextLimit() const { return textLimit_; }
    void setTextLimit(qint64 limit);

    // The client rectangle: inside the border and bevel, without the scroll bar.
    QRect ClientRect() const;
    // The formatting rectangle (EM_SETRECT), in client coordinates: the text
    // is laid out and clipped inside it.
    void setFormattingRect(const QRect& rect);
    QRect FormattingRect() const;

    // Load rich text: the file, read-only, as RTF, else as plain text in code
    // page 1256. A file that cannot be opened raises EFOpenError and leaves
    // the text as it was; "Failed to Load Stream" when even plain text fails.
    void LoadFromFile(const QString& windowsPath);
    void LoadFromStream(const QByteArray& bytes);

    QString Text() const { return toPlainText(); }

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void adoptDocument(QTextDocument* document);
    void applyDocumentDefaults(QTextDocument* document) const;
    void applyFrame();
    void applyMargins();
    void applyPalette();
    int bevelWidth() const;
    void paintBevel();
    qint64 roomLeft() const;

    TColor color_ = 0xFFFFFF;
    TBorderStyle borderStyle_ = bsSingle;
    TBevelKind bevelKind_ = bkNone;
    TBevelCut bevelInner_ = bvRaised;
    TBevelCut bevelOuter_ = bvRaised;
    bool ctl3D_ = true;
    bool hideSelection_ = true;
    bool parentBiDiMode_ = true;
    TBiDiMode biDiMode_ = bdLeftToRight;
    qint64 textLimit_ = kDefaultTextLimit;
    QMargins formatMargins_; // the formatting rectangle's inset, physical sides
    LayoutPacer pacer_;      // a loaded text is laid out in slices
};

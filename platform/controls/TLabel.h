#pragma once

#include "TControl.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A line (or lines) of text. The font is the widget's own (QWidget::setFont),
// inherited from the parent until set. With AutoSize, the label takes the size
// of its text and keeps its left edge; when its alignment is flipped for
// right-to-left reading (bdRightToLeft in a right-to-left system), it keeps
// its right edge and a longer text grows to the left.
class TLabel : public TControl<QWidget> {
public:
    explicit TLabel(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The text colour.
    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor color);
    // The ground behind the text when not Transparent; the parent's colour
    // until set.
    TColor Color() const;
    void setColor(TColor color);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    // "&x" underlines x and "&&" shows "&".
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool show);

    // Bounds as laid out; with AutoSize the size then follows the text.
    void setBounds(int left, int top, int width, int height) override;
    void setBiDiMode(TBiDiMode mode) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjustBounds();
    QString shownText(const QString& text) const;
    TAlignment visualAlignment() const;
    int textFlags() const;
    int measureFlags() const;

    QString caption_;
    TColor fontColor_ = clBlack;
    bool parentColor_ = true;
    bool transparent_ = false;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool showAccelChar_ = true;
};

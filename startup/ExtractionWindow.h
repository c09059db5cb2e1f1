#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class DiscImage;
class QLabel;
class QProgressBar;
class QPushButton;

// The small window that shows an image being unpacked: its name, a bar
// with the bytes done and the time left, and Cancel. The unpacking runs on
// a thread of its own; the window shows only once it has lasted a moment.
class ExtractionWindow : public QWidget {
public:
    // How long an unpacking may last before the window shows.
    static constexpr int kShowAfterMs = 400;

    ExtractionWindow(DiscImage& image, const QString& name, int showAfterMs = kShowAfterMs);
    ~ExtractionWindow() override;

    // Unpacks the image; returns when it is done, failed or was cancelled.
    void run();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void update();

    DiscImage& image_;
    QLabel* name_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* figures_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
    int showAfterMs_;
};

#include "sample_disc.h"

#include "encoders.h"
#include "media.h"
#include "persian_texts.h"
#include "pictures.h"
#include "texts.h"

#include <QDir>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace SampleDisc {

const std::vector<Lesson>& lessons()
{
    // From a few seconds to over ten minutes; lesson 005 at a variable bit rate.
    static const std::vector<Lesson> table = [] {
        static const int seconds[] = {4, 8, 15, 30, 45, 60, 90, 120, 150, 180, 240, 630, 20};
        const QStringList titles = PersianTexts::lessonTitles();
        std::vector<Lesson> out;
        for (int i = 0; i < int(titles.size()); ++i)
            out.push_back({QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), titles[i], seconds[i], i == 4});
        return out;
    }();
    return table;
}

const std::vector<Book>& books()
{
    static const std::vector<Book> table = [] {
        const QStringList titles = PersianTexts::bookTitles();
        std::vector<Book> out;
        for (int i = 0; i < int(titles.size()); ++i)
            out.push_back({QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), titles[i], i == 3});
        return out;
    }();
    return table;
}

GalleryPicture galleryPicture(int n)
{
    // Wide, tall, square, larger and smaller than the 467 x 322 picture area.
    static const GalleryPicture sizes[] = {
        {640, 480, false}, {300, 200, false}, {800, 360, false}, {240, 400, false}, {467, 322, false},
        {1024, 768, false}, {160, 120, false}, {500, 500, false}, {350, 600, false}, {900, 300, false},
        {420, 300, false}, {200, 280, false}, {720, 540, false}, {380, 250, false}, {600, 900, false},
        {467, 200, false}, {256, 256, false}, {1000, 650, false}, {320, 480, false}, {550, 320, false},
    };
    GalleryPicture picture = sizes[((n - 1) * 7) % 20];
    picture.progressive = n == 7;
    return picture;
}

std::vector<DiscFolder::Entry> write(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    Encoders::initialize();
    DiscFolder disc(QDir(folder).absolutePath());

    // Media first, longest first: the long lesson and the videos set the pace.
    std::vector<std::function<void()>> jobs = mediaJobs(disc);
    for (auto& job : pictureJobs(disc))
        jobs.push_back(std::move(job));
    jobs.push_back([&disc] { writeTexts(disc); });

    std::atomic<size_t> next {0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next = jobs.size();
            }
        }
    };
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return disc.entries();
}

}

#pragma once

#include <QImage>
#include <functional>
#include <vector>

class DiscFolder;

// Every picture of the disc, one job each, so they can be drawn in parallel.
std::vector<std::function<void()>> pictureJobs(DiscFolder& disc);

// Gallery picture n (1..40) as drawn, before encoding; video frames reuse
// the scenes.
QImage galleryScene(int scene, int width, int height, unsigned seed);

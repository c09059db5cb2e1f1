#pragma once

#include <QImage>
#include <functional>
#include <vector>

class DiscFolder;

// Every picture of the disc, one job each, so they can be drawn in parallel.
std::vector<std::function<void()>> pictureJobs(DiscFolder& disc);

// A gallery scene (0 mountains, 1 sea, 2 tiles, 3 garden, 4 night; higher
// numbers repeat them) drawn at any size from seed; one video clip slides
// over a wide one.
QImage galleryScene(int scene, int width, int height, unsigned seed);

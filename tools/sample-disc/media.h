#pragma once

#include <functional>
#include <vector>

class DiscFolder;

// Every audio and video file, one job each, longest first.
std::vector<std::function<void()>> mediaJobs(DiscFolder& disc);

#pragma once

class DiscFolder;

// The list files, the book texts and the about texts.
void writeTexts(DiscFolder& disc);

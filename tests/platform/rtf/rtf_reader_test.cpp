#include "document_text.h"
#include "rtf/rtf_reader.h"

#include <QTextDocument>

#include <gtest/gtest.h>

TEST(RtfReader, Placeholder) {}

#pragma once
#include <QByteArray>
#include <vector>

namespace stationerytest {

// A document someone sends: small to store, large to read, lay out or write.
struct HostileDocument {
    const char* what;
    QByteArray rtf;
    const char* refusalHolds; // a piece of the refusal's sentence; empty when the document reads
};

// The shapes that once hung the designer or took gigabytes, and beside each the largest of its kind
// that is still read, made here rather than stored.
std::vector<HostileDocument> hostileDocuments();

// The largest document of each shape the limits accept, and beside each one just below it.
std::vector<HostileDocument> documentsAtTheLimits();

// Documents of several pictures, each within the limits of one: as many pixels together as the
// limit on all of a document's pictures allows and a pixel more, and ten photographs of 12 million
// pixels, in PNG and then in JPEG.
std::vector<HostileDocument> picturesAtTheBound();

// The resident size the process reached since the last call, less what it held at that call, in
// bytes; 0 where the system does not tell.
qint64 residentGrowth();

} // namespace stationerytest

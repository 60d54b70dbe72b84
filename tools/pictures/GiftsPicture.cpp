// Prints "Gifts by Guests" for a generated wedding of 40 families to a PDF file, for the README's
// picture of its second page: gifts_picture <file.pdf>, then pdftoppm -f 2 -l 2 -r 80 -png.
#include "ReportPicture.h"
#include "guests/GeneratedWedding.h"

int main(int argc, char** argv)
{
    return reportpicture::printReport(argc, argv, "gifts_picture", "Gifts by Guests", [] {
        return reportpicture::catalogueProperties("Gifts by Guests", benchmarkWedding(40).eventId);
    });
}

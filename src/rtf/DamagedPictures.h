#pragma once
#include "rtf/PictureFiles.h"
#include "rtf/RtfDocument.h"

#include <QString>
#include <vector>

class QTextDocument;

// Stored pictures that no longer pass the judgement every door puts a picture to (pictureDamage),
// as earlier builds kept them: a file cut short, or damaged. They stay the user's: drawn as far as
// they decode, kept by every save, and named to the user when the designer opens the piece.
namespace rtf {

struct DamagedPicture {
    enum class Part { Body, Header, Footer, Fixed };
    Part part = Part::Body;
    int at = 0; // its position in its part's text; a fixed picture's index among them
    PictureDamage damage = PictureDamage::None;
};

// The pictures of `document` that do not decode whole, in the order they stand: its text's, its
// header's, its footer's, then those fixed on its pages.
std::vector<DamagedPicture> damagedPictures(const Document& document);

// The judgement of the picture named `name` in `part`; a picture named by its content is judged
// once for the program.
PictureDamage storedPictureDamage(const QTextDocument& part, const QString& name);

} // namespace rtf

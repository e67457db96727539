/*
 * Both conversions go through an in-memory Picture and report failure as false; the installer
 * hands them to UScrap as a pair.
 */
#include "ScrapPictures.h"

#include "LException.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "UImageExport.h"
#include "UScrap.h"

bool ConvertPictToPNG(const ByteBlock& pict, ByteBlock& outPNG) {
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(pict, &err);
    // A picture that arrives with an error code is refused too, and outPNG is then left untouched.
    return picture != nullptr && err == noErr &&
           UImageExport::EncodePicture(*picture, UImageExport::kPNGFormat, outPNG);
}

bool ConvertImageToPict(const ByteBlock& image, ByteBlock& outPict) {
    const std::unique_ptr<Picture> picture = PictureFromImageData(image);
    if (!picture) {
        return false;
    }
    try {
        // Assigned only once Write returns, so an LException leaves outPict as it was.
        outPict = PictWriter::Write(*picture);
    } catch (const LException&) {
        return false;
    }
    return true;
}

void InstallScrapPictureConverters() {
    // Order matters: both functions share one signature, so a swap would still compile.
    UScrap::SetPictureConverters({ConvertPictToPNG, ConvertImageToPict});
}

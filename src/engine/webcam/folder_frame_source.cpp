/*
 * Plays the pictures of a folder as camera frames in an endless loop. Start lists and sorts the
 * paths and rewinds; each TakeFrame then reads and decodes one file. A picture that fails yields
 * no frame for its turn, and the next call goes on with the one after it. Stop empties the list,
 * so TakeFrame yields nothing until another Start.
 */
#include "engine/webcam/folder_frame_source.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/image_decode.h"
#include "engine/log.h"
#include "engine/read_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Well above any camera picture; a larger file is not read into memory.
constexpr std::uint64_t kMaxPictureBytes = 256ull << 20;

bool IsPicture(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

std::vector<fs::path> ListPictures(const fs::path& folder) {
  std::vector<fs::path> pictures;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // An entry whose type cannot be read is passed over: a successful increment clears the error
    // before the loop tests it.
    if (it->is_regular_file(error) && IsPicture(it->path())) pictures.push_back(it->path());
  }
  if (error) Log::Error("Camera folder " + folder.string() + " cannot be read: " + error.message());
  // Directory order is unspecified. Names compare as text, so "10.png" comes before "9.png".
  std::sort(pictures.begin(), pictures.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return pictures;
}

}  // namespace

void FolderFrameSource::Start(const CameraRequest&) {
  pictures_ = ListPictures(folder_);
  next_ = 0;
  if (pictures_.empty()) Log::Error("Camera folder " + folder_.string() + " holds no PNG or JPEG picture");
}

std::optional<CameraFrame> FolderFrameSource::TakeFrame() {
  if (pictures_.empty()) return std::nullopt;
  const fs::path& path = pictures_[next_];
  // Advancing before the read keeps a bad picture from being retried forever; three pictures give
  // 0, 1, 2, 0.
  next_ = (next_ + 1) % pictures_.size();
  try {
    auto [bytes, error] = ReadRegularFile(path.string(), kMaxPictureBytes);
    if (!error.empty()) throw std::runtime_error(error);
    DecodedImage image = DecodeImage(bytes);
    CameraFrame frame;
    frame.width = image.width;
    frame.height = image.height;
    frame.rgba = std::move(image.rgba);
    return frame;
  } catch (const std::exception& e) {
    // The set is not cleared by Start or Stop, so a restart does not repeat the message.
    if (unreadable_.insert(path).second)
      Log::Error("Camera picture " + path.string() + " skipped: " + e.what());
    return std::nullopt;
  }
}

}  // namespace engine

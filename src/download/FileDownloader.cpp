#include "download/FileDownloader.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "download/StagedFile.h"
#include "engine/log.h"

namespace Runtime {
namespace {

// An error page is read for the failure text only; a large one is cut.
constexpr std::size_t kErrorBodyLimit = 64 * 1024;

std::int32_t ExistingLength(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return -1;
  auto length = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int32_t>(length);
}

}  // namespace

void FileDownloader::DownloadFileAsync(const std::string& url, const std::string& savePath,
                                       FinishCallback onFinish, ProgressCallback onProgress) {
  _url = url;
  _savePath = savePath;
  OnFinish = std::move(onFinish);
  OnProgress = std::move(onProgress);
  engine::Log::Info("StartDownload:" + _url);
  _request = std::make_unique<engine::WebStreamRequest>(
      _url, [this](engine::WebStreamRequest& request) { OnRequestFinished(request); });
  _request->setTimeout(std::chrono::duration<double>(TimeOut).count());
  _request->setKeepAlive(true);
  _request->setFragmentSize(FragmentSize);
  _request->setBufferSize(bufferSize_);
  _request->setOnProgress([this](engine::WebStreamRequest& request, std::int64_t downloaded,
                                 std::int64_t length) { OnDownloadProgress(request, downloaded, length); });
  if (std::int32_t length = ResumableLength(); length >= 0) {
    resumedLength_ = length;
    askedRange_ = true;
    _request->AddHeader("Range", "bytes=" + std::to_string(length) + "-");
    engine::Log::Info(fmt::format("Resume download url:{0}, downloaded len:{1}", _url, length));
  }
  file_ = std::make_shared<StagedFile>(_savePath, resumedLength_, expectedSize_);
  _request->setBodySink(file_);
  _request->Send();
}

// The length to resume from, or -1 to fetch the whole file: a staged file longer than the whole
// one cannot be a part of it.
std::int32_t FileDownloader::ResumableLength() {
  std::int32_t length = ExistingLength(_savePath);
  if (expectedSize_ > 0 && length > expectedSize_) {
    Discard(fmt::format("{0} bytes staged, {1} expected", length, expectedSize_));
    return -1;
  }
  return length;
}

void FileDownloader::Discard(const std::string& why) {
  std::error_code error;
  std::filesystem::remove(_savePath, error);
  engine::Log::Info(fmt::format("Discard staged file:{0} ({1})", _savePath, why));
}

void FileDownloader::StopDownload() {
  engine::Log::Info("StopDownload:" + _url);
  if (_request) _request->Abort();
}

void FileDownloader::NoteFullAnswer(const engine::WebStreamRequest& request) {
  // A server that ignores the range sends the whole file, which the staged file writes in place of
  // the partial one: the bytes on disk are no longer resumed.
  if (resumedLength_ > 0 && request.response().statusCode == 200) resumedLength_ = 0;
}

void FileDownloader::OnDownloadProgress(engine::WebStreamRequest& request, std::int64_t downloaded,
                                        std::int64_t length) {
  NoteFullAnswer(request);
  auto callback = OnProgress;  // copied: the receiver may drop this downloader
  if (callback)
    callback(std::string(request.currentUrl()), static_cast<std::int32_t>(downloaded),
             static_cast<std::int32_t>(length));
}

// A write that the staged file refused ended the transfer; the file goes with it, so the next attempt
// starts from zero.
bool FileDownloader::StoreRefused() {
  switch (file_->refusal()) {
    case StagedFile::Refusal::None:
      return false;
    case StagedFile::Refusal::TooLong:
      Discard("the answer is longer than the file");
      Fail(fmt::format("Received more than the expected {0} bytes", expectedSize_));
      return true;
    case StagedFile::Refusal::WriteFailed:
      Discard("it could not be written");
      Fail("Exception:" + file_->error());
      return true;
  }
  return false;
}

void FileDownloader::KeepErrorBody(const std::vector<std::string>& fragments) {
  for (const auto& fragment : fragments)
    errorBody_.append(
        fragment, 0,
        std::min(fragment.size(), kErrorBodyLimit - std::min(kErrorBodyLimit, errorBody_.size())));
}

std::string FileDownloader::ServerError(engine::WebStreamRequest& request) {
  KeepErrorBody(request.GetStreamedFragments());
  const auto& response = request.response();
  return fmt::format(
      "Request finished Successfully, but the server sent an error. Status Code: {0}-{1} Message: {2}",
      response.statusCode, response.statusMessage, errorBody_);
}

void FileDownloader::FailForStatus(engine::WebStreamRequest& request) {
  // Nothing is left to send after the staged bytes: they are not a part of this file.
  if (askedRange_ && request.response().statusCode == 416) Discard("the server has nothing after its length");
  Fail(ServerError(request));
}

void FileDownloader::OnRequestFinished(engine::WebStreamRequest& request) {
  using engine::WebRequestState;
  NoteFullAnswer(request);
  switch (request.state()) {
    case WebRequestState::Processing:
    case WebRequestState::Finished: {
      if (!request.response().IsSuccess()) {
        // An error page is not part of the file: it is kept for the failure text.
        if (request.state() == WebRequestState::Processing)
          return KeepErrorBody(request.GetStreamedFragments());
        return FailForStatus(request);
      }
      // The body went to the staged file on the network thread, complete once the request ended.
      if (request.state() == WebRequestState::Finished && !StoreRefused() && request.isStreamingFinished())
        Succeed();
      return;
    }
    case WebRequestState::Error: {
      if (StoreRefused()) return;
      const auto& exception = request.exception();
      return Fail("Request Finished with Error! " +
                  (exception ? exception->message + "\n" + exception->detail : std::string("No Exception")));
    }
    case WebRequestState::Aborted:
      return Fail("Request Aborted!");
    case WebRequestState::ConnectionTimedOut:
      return Fail("Connection Timed Out!");
    case WebRequestState::TimedOut:
      return Fail("Processing the request Timed Out!");
    default:
      return;
  }
}

void FileDownloader::Succeed() {
  engine::Log::Info(fmt::format("OnDownloadSuccess -> url:{0}, path:{1}", _url, _savePath));
  Report("");
}

void FileDownloader::Fail(const std::string& message) {
  engine::Log::Error(
      fmt::format("OnDownloadFailed -> url:{0} \n err:{1} \n path:{2}", _url, message, _savePath));
  Report(message);
}

}  // namespace Runtime

namespace Runtime {

void FileDownloader::Report(const std::string& error) {
  // Copies, not members: the receiver may drop this downloader while it runs.
  auto callback = OnFinish;
  auto url = _url;
  auto savePath = _savePath;
  if (callback) callback(url, savePath, error);
}

}  // namespace Runtime

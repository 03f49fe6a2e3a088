#include "download/FileDownloader.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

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
  _request->setOnProgress([this](engine::WebStreamRequest& request, std::int64_t downloaded,
                                 std::int64_t length) { OnDownloadProgress(request, downloaded, length); });
  if (std::int32_t length = ExistingLength(_savePath); length >= 0) {
    resumedLength_ = length;
    _request->AddHeader("Range", "bytes=" + std::to_string(length) + "-");
    engine::Log::Info(fmt::format("Resume download url:{0}, downloaded len:{1}", _url, length));
  }
  _request->Send();
}

void FileDownloader::StopDownload() {
  engine::Log::Info("StopDownload:" + _url);
  if (_request) _request->Abort();
}

void FileDownloader::NoteFullAnswer(const engine::WebStreamRequest& request) {
  // A server that ignores the range sends the whole file: it replaces the partial one rather than
  // being appended to it.
  if (resumedLength_ > 0 && request.response().statusCode == 200) {
    resumedLength_ = 0;
    rewriteFile_ = true;
  }
}

void FileDownloader::OnDownloadProgress(engine::WebStreamRequest& request, std::int64_t downloaded,
                                        std::int64_t length) {
  NoteFullAnswer(request);
  auto callback = OnProgress;  // copied: the receiver may drop this downloader
  if (callback)
    callback(std::string(request.currentUrl()), static_cast<std::int32_t>(downloaded),
             static_cast<std::int32_t>(length));
}

void FileDownloader::Append(const std::vector<std::string>& fragments) {
  if (fragments.empty()) return;
  auto mode = std::ios::binary | (rewriteFile_ ? std::ios::trunc : std::ios::app);
  std::ofstream file(_savePath, mode);
  if (!file) throw std::runtime_error("cannot open " + _savePath + " for writing");
  rewriteFile_ = false;
  for (const auto& fragment : fragments)
    file.write(fragment.data(), static_cast<std::streamsize>(fragment.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + _savePath);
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
        return Fail(ServerError(request));
      }
      try {
        Append(request.GetStreamedFragments());
      } catch (const std::exception& error) {
        auto stopped = std::move(_request);  // no more of a body that cannot be stored
        return Fail(std::string("Exception:") + error.what());
      }
      if (request.state() == WebRequestState::Finished && request.isStreamingFinished()) Succeed();
      return;
    }
    case WebRequestState::Error: {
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

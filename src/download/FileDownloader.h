#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/web_stream_request.h"

namespace Runtime {

// Fetches one file to disk, fragment by fragment as the body arrives, and resumes a partial file
// with a range request. One downloader serves one file; its reports run on the main thread.
class FileDownloader {
 public:
  // error is empty on success.
  using FinishCallback =
      std::function<void(const std::string& url, const std::string& savePath, const std::string& error)>;
  using ProgressCallback =
      std::function<void(const std::string& url, std::int32_t downloaded, std::int32_t length)>;

  static constexpr std::chrono::seconds TimeOut{30};
  static constexpr std::int32_t FragmentSize = 0x40000;

  FinishCallback OnFinish;
  ProgressCallback OnProgress;

  // Starts the download. Throws std::invalid_argument when `url` is not an absolute address.
  void DownloadFileAsync(const std::string& url, const std::string& savePath, FinishCallback onFinish,
                         ProgressCallback onProgress);
  void StopDownload();

  const std::string& Url() const { return _url; }
  const std::string& SavePath() const { return _savePath; }
  // The bytes already on disk that this download continues after: 0 when it started from nothing,
  // or once the server answered the range request with the whole file (which then replaces them).
  std::int32_t resumedLength() const { return resumedLength_; }

 private:
  void OnRequestFinished(engine::WebStreamRequest& request);
  void OnDownloadProgress(engine::WebStreamRequest& request, std::int64_t downloaded, std::int64_t length);
  void NoteFullAnswer(const engine::WebStreamRequest& request);
  void Append(const std::vector<std::string>& fragments);
  void KeepErrorBody(const std::vector<std::string>& fragments);
  std::string ServerError(engine::WebStreamRequest& request);
  void Succeed();
  void Fail(const std::string& message);
  void Report(const std::string& error);

  std::string _url;
  std::string _savePath;
  std::unique_ptr<engine::WebStreamRequest> _request;
  std::int32_t resumedLength_ = 0;
  bool rewriteFile_ = false;
  std::string errorBody_;
};

}  // namespace Runtime

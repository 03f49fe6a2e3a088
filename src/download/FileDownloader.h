#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "download/StagedFile.h"
#include "engine/web_stream_request.h"

namespace Runtime {

// Fetches one file to disk as the body arrives, and resumes a partial file with a range request. The
// body is written on the web client's network thread, straight from each receive buffer (at most
// 256 KiB), so frames never hold it up; the reports run on the main thread, the end once the file is
// complete and closed. One downloader serves one file.
//
// With an expected size the file never grows past it: a staged file already longer is discarded
// before the request, and a body that would make it longer fails the download and discards the
// file. A staged file that the server answers with 416 (nothing left to send from its length) and
// one whose write fails (a full disk) are discarded too, so the next attempt starts from zero.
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
  // The size of the whole file; 0 or less when it is not known. Set before DownloadFileAsync.
  void setExpectedSize(std::int64_t bytes) { expectedSize_ = bytes; }
  std::int64_t expectedSize() const { return expectedSize_; }
  // The most body bytes held for the request between the network and the file (the web
  // client's default unless set). Set before DownloadFileAsync.
  void setBufferSize(std::size_t bytes) { bufferSize_ = bytes; }
  std::size_t bufferSize() const { return bufferSize_; }

  const std::string& Url() const { return _url; }
  const std::string& SavePath() const { return _savePath; }
  // The bytes already on disk that this download continues after: 0 when it started from nothing,
  // or once the server answered the range request with the whole file (which then replaces them).
  std::int32_t resumedLength() const { return resumedLength_; }

 private:
  void OnRequestFinished(engine::WebStreamRequest& request);
  void OnDownloadProgress(engine::WebStreamRequest& request, std::int64_t downloaded, std::int64_t length);
  void NoteFullAnswer(const engine::WebStreamRequest& request);
  std::int32_t ResumableLength();
  bool StoreRefused();
  void Discard(const std::string& why);
  void KeepErrorBody(const std::vector<std::string>& fragments);
  std::string ServerError(engine::WebStreamRequest& request);
  void FailForStatus(engine::WebStreamRequest& request);
  void Succeed();
  void Fail(const std::string& message);
  void Report(const std::string& error);

  std::string _url;
  std::string _savePath;
  std::unique_ptr<engine::WebStreamRequest> _request;
  std::int32_t resumedLength_ = 0;
  std::int64_t expectedSize_ = 0;
  std::size_t bufferSize_ = engine::kDefaultBufferBytes;
  std::shared_ptr<StagedFile> file_;  // written on the network thread while the request runs
  bool askedRange_ = false;
  std::string errorBody_;
};

}  // namespace Runtime

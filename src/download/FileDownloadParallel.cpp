#include "download/FileDownloadParallel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/web_client.h"

namespace Runtime {

FileDownloadParallel::FileDownloadParallel(std::vector<DownloadItem> items, SuccessCallback onSuccessed,
                                           FailCallback onFailed, ProgressCallback onProgress)
    : items_(std::move(items)),
      OnSuccessed(std::move(onSuccessed)),
      OnFailed(std::move(onFailed)),
      OnProgress(std::move(onProgress)) {
  for (const auto& item : items_) {
    if (!filesToDownload_.contains(item.url)) order_.push_back(item.url);
    filesToDownload_[item.url] = item;
  }
  for (const auto& [url, item] : filesToDownload_) {
    totalLength_ += item.size;
    downloadedLength_ += item.downloaded;
  }
}

void FileDownloadParallel::StartDownload(int parallelCount) {
  engine::WebClient::Get().SetMaxConnectionsPerServer(parallelCount);
  parallelCount = std::min(parallelCount, static_cast<int>(filesToDownload_.size()));
  engine::Log::Info("Files Download parallel Count:" + std::to_string(parallelCount));
  bufferShare_ = kBufferBudget / static_cast<std::size_t>(std::max(parallelCount, 1));
  for (int i = 0; i < parallelCount; ++i) StartOne();
}

void FileDownloadParallel::StartOne() {
  if (order_.empty()) return;
  std::string url = order_.front();
  order_.pop_front();
  auto node = filesToDownload_.extract(url);
  DownloadItem& item = filesDownloading_[url] = std::move(node.mapped());
  FileDownloader* downloader = (workingDownloader_[url] = std::make_unique<FileDownloader>()).get();
  downloader->setExpectedSize(item.size);
  downloader->setBufferSize(bufferShare_);
  downloader->DownloadFileAsync(
      url, item.savePath,
      [this, downloader](const std::string& url, const std::string&, const std::string& error) {
        OnDownloaderFinished(downloader, url, error);
      },
      [this](const std::string& url, std::int32_t downloaded, std::int32_t length) {
        OnDownloaderProgress(url, downloaded, length);
      });
  // The bytes the download continues after are not part of this run; a staged file that the
  // downloader discarded is fetched whole. A file of unknown size is not in the total at all.
  if (std::int32_t onDisk = downloader->resumedLength(); onDisk > 0 && item.size > 0) {
    totalLength_ -= onDisk;
    resumedBytes_[url] = onDisk;
  }
}

void FileDownloadParallel::CountFullAnswer(const std::string& url) {
  // The server sent the whole file instead of the rest: the bytes on disk are fetched again.
  auto resumed = resumedBytes_.find(url);
  auto running = workingDownloader_.find(url);
  if (resumed == resumedBytes_.end() || running == workingDownloader_.end()) return;
  if (running->second->resumedLength() != 0) return;
  totalLength_ += resumed->second;
  resumedBytes_.erase(resumed);
}

void FileDownloadParallel::OnDownloaderProgress(const std::string& url, std::int32_t downloaded,
                                                std::int32_t) {
  auto found = filesDownloading_.find(url);
  if (found == filesDownloading_.end()) {
    engine::Log::Error(fmt::format("Don't contain url[{0}] in downloading list.", url));
    return;
  }
  CountFullAnswer(url);
  found->second.downloaded = downloaded;
  downloadedLength_ = 0;
  for (const auto* table : {&filesDownloaded_, &filesDownloading_})
    for (const auto& [key, item] : *table) downloadedLength_ += item.downloaded;
  auto callback = OnProgress;
  if (callback) callback(downloadedLength_, totalLength_, filesDownloading_);
}

void FileDownloadParallel::OnDownloaderFinished(FileDownloader* downloader, const std::string& url,
                                                const std::string& error) {
  auto stopped =
      std::find_if(stopping_.begin(), stopping_.end(), [&](const auto& d) { return d.get() == downloader; });
  if (stopped != stopping_.end()) {
    // A stopped download that got its whole file in before the stop does not make a failed run a
    // success; its abort is reported like any failure.
    auto released = std::move(*stopped);
    stopping_.erase(stopped);
    if (error.empty()) return;
  }
  if (!error.empty()) {
    StopAllDownloader();
    Clear();
    auto callback = OnFailed;  // the maps are empty first: the receiver may destroy this object
    if (callback) callback(url, error);
    return;
  }
  CountFullAnswer(url);
  if (auto node = filesDownloading_.extract(url)) filesDownloaded_.insert(std::move(node));
  workingDownloader_.erase(url);
  if (!order_.empty()) return StartOne();
  if (!filesDownloading_.empty()) return;
  std::int32_t total = totalLength_;
  Clear();
  auto callback = OnSuccessed;
  if (callback) callback(total);
}

void FileDownloadParallel::StopAllDownloader() {
  for (auto& [url, downloader] : workingDownloader_) {
    downloader->StopDownload();
    stopping_.push_back(std::move(downloader));
  }
  workingDownloader_.clear();
  filesDownloading_.clear();
}

void FileDownloadParallel::Clear() {
  items_.clear();
  filesToDownload_.clear();
  order_.clear();
  filesDownloading_.clear();
  filesDownloaded_.clear();
  workingDownloader_.clear();
}

}  // namespace Runtime

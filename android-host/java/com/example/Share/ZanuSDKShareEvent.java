package com.example.Share;

public interface ZanuSDKShareEvent {
  void shareCallback(int resultCode, String data);
}

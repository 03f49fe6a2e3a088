package com.example.Pay;

public interface ZanuSDKPayEvent {
  void payCallback(int resultCode, String data);
}

package com.example.Login;

public interface ZanuSDKLoginEvent {
  void onLogin(int resultCode, String data);

  void onLoginOut();
}

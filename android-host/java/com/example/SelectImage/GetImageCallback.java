package com.example.SelectImage;

public interface GetImageCallback {
  void onGetImage(String base64, int width, int height);
}

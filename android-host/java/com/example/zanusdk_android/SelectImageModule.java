package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.example.SelectImage.GetImageCallback;

/** "ZanuSDKSelectImage": picks an image from the photo library; the desktop waits for one to be delivered. */
public final class SelectImageModule {
  public static final String NAME = "ZanuSDKSelectImage";
  public final Listeners<GetImageCallback> pending = new Listeners<>();

  public void select(String quality, GetImageCallback callback) {
    HostState.record(NAME, "select", quality, callback);
    pending.set(callback);
  }
}

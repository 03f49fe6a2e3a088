package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.cardshell.host.PhotoLibrary;
import com.example.SelectImage.GetImageCallback;

/**
 * "ZanuSDKSelectImage": picks an image from the photo library. The desktop picks the newest
 * picture of its photo-library folder when it has one, else waits for one to be delivered.
 */
public final class SelectImageModule {
  public static final String NAME = "ZanuSDKSelectImage";
  public final Listeners<GetImageCallback> pending = new Listeners<>();

  public void select(String quality, GetImageCallback callback) {
    HostState.record(NAME, "select", quality, callback);
    PhotoLibrary.Picture picture = HostState.newestPhoto();
    if (picture == null) {
      pending.set(callback);
      return;
    }
    pending.clear();
    HostState.deliver(() -> callback.onGetImage(picture.base64(), picture.width(), picture.height()));
  }
}

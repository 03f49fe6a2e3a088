package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.example.Share.ZanuSDKShareEvent;

/** "ZanuSDKShareFacebook": Facebook sharing and invitations; results are reported through the control class. */
public final class ShareModule {
  public static final String NAME = "ZanuSDKShareFacebook";
  public final Listeners<ZanuSDKShareEvent> listener = new Listeners<>();

  public void setCallback(ZanuSDKShareEvent event) {
    HostState.record(NAME, "setCallback", event);
    listener.set(event);
  }

  public void share(String json) {
    HostState.record(NAME, "share", json);
  }

  public void invite(String title, String message) {
    HostState.record(NAME, "invite", title, message);
  }

  public boolean reportShare(int code, String data) {
    ZanuSDKShareEvent event = listener.get();
    if (event == null) return false;
    HostState.deliver(() -> event.shareCallback(code, data));
    return true;
  }
}

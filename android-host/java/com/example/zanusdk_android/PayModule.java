package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import com.cardshell.host.Listeners;
import com.example.Pay.ZanuSDKPayEvent;

/** "ZanuSDKPayTypeIAP": in-app purchases, answered with the configured purchase and consumption results. */
public final class PayModule {
  public static final String NAME = "ZanuSDKPayTypeIAP";
  public final Listeners<ZanuSDKPayEvent> listener = new Listeners<>();

  public void init(ZanuSDKPayEvent event) {
    HostState.record(NAME, "init", event);
    listener.set(event);
  }

  public void buy(String json) {
    HostState.record(NAME, "buy", json);
    Object[] result = HostState.purchaseResult();
    if (result != null) reportPurchase((Integer) result[0], (String) result[1]);
  }

  public void consoumePurche(String token, ZanuSDKPayEvent event) {
    HostState.record(NAME, "consoumePurche", token, event);
    Object[] result = HostState.consumeResult();
    if (result != null && event != null) {
      HostState.deliver(() -> event.payCallback((Integer) result[0], (String) result[1]));
    }
  }

  public void getCachQuery() {
    HostState.record(NAME, "getCachQuery");
  }

  public boolean reportPurchase(int code, String data) {
    ZanuSDKPayEvent event = listener.get();
    if (event == null) return false;
    HostState.deliver(() -> event.payCallback(code, data));
    return true;
  }
}

package com.example.zanusdk_android;

import com.cardshell.host.HostState;
import java.util.LinkedHashMap;
import java.util.Map;

/** The maker's SDK entry: one instance, its modules fetched by name. */
public final class ZanuSDK {
  private static final ZanuSDK INSTANCE = new ZanuSDK();

  private final Map<String, Object> modules = new LinkedHashMap<>();

  private ZanuSDK() {
    modules.put(SelectImageModule.NAME, new SelectImageModule());
    modules.put(PermissionModule.NAME, new PermissionModule());
    modules.put(GoogleAuthModule.NAME, new GoogleAuthModule());
    modules.put(FacebookAuthModule.NAME, new FacebookAuthModule());
    modules.put(PayModule.NAME, new PayModule());
    modules.put(ShareModule.NAME, new ShareModule());
    modules.put(LinkModule.NAME, new LinkModule());
    modules.put(EventModule.FACEBOOK, new EventModule(EventModule.FACEBOOK));
    modules.put(EventModule.APPSFLYER, new EventModule(EventModule.APPSFLYER));
  }

  public static ZanuSDK getInstance() {
    HostState.record("ZanuSDK", "getInstance");
    return INSTANCE;
  }

  /** The module of that name, or null for a name the SDK does not have. */
  public Object GetZanuSDK(String name) {
    HostState.record("ZanuSDK", "GetZanuSDK", name);
    return modules.get(name);
  }

  /** The module itself, for the desktop control class; records nothing. */
  public static Object module(String name) {
    return INSTANCE.modules.get(name);
  }
}

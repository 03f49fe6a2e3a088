package com.example.zanusdk_android;

/** "ZanuSDKAuthTypeFacebook": Facebook sign-in. */
public final class FacebookAuthModule extends AuthModule {
  public static final String NAME = "ZanuSDKAuthTypeFacebook";

  FacebookAuthModule() {
    super(NAME);
  }
}

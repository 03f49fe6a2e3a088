package com.example.Permission;

public interface PermissionCallbacks {
  void onPermissionsGranted(String permission);

  void onPermissionsDenied(String permission);
}

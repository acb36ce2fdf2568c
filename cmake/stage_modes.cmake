# Run by CPack once it has staged the files of a package and before it packs them
# (CPACK_PRE_BUILD_SCRIPTS): every staged folder gets rwxr-xr-x. The folders that
# an installation makes ask for these modes, but mkdir takes away what the umask
# says, so that a builder with umask 027 or 077 would otherwise ship folders that
# only root can read. The files have the modes that install() gives them.

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
file(CHMOD "${CPACK_TEMPORARY_DIRECTORY}" ${entries} DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

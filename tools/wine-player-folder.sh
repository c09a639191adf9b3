# Sourced by the tools that run the Windows editor as a player would, in the
# Wine prefix named by $WINEPREFIX. The editor keeps its own files in the
# local application data folder of the prefix's user, which Wine names by
# the prefix's registry: no variable of one run moves it elsewhere. So a run
# puts the editor's folder there aside, which gives the editor a first start,
# and puts it back after, once what the run wrote is removed: the prefix's
# player's folder is left as the run found it. A run that was killed left
# the folder aside; the next one takes it as the one to put back.

player_folder_aside=$WINEPREFIX/player-folder-aside
player_folder=
for local_folder in "$WINEPREFIX"/drive_c/users/*/AppData/Local; do
    [ -d "$local_folder" ] && player_folder=$local_folder/Tavrenox && break
done
if [ -z "$player_folder" ]; then
    echo "the Wine prefix $WINEPREFIX has no user's AppData\\Local folder" >&2
    exit 1
fi

put_player_folder_aside() {
    if [ -d "$player_folder_aside" ]; then
        rm -rf "$player_folder"
    else
        mkdir "$player_folder_aside"
        [ ! -e "$player_folder" ] || mv "$player_folder" "$player_folder_aside/"
    fi
}

# Once the editor and Wine's own processes have ended.
put_player_folder_back() {
    rm -rf "$player_folder"
    [ ! -e "$player_folder_aside/Tavrenox" ] || mv "$player_folder_aside/Tavrenox" "$player_folder"
    rmdir "$player_folder_aside"
}

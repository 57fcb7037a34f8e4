// The save class as the game declares it, compiled into an assembly named like the game's code
// library so that BinaryFormatter writes (and looks for) the same library name our writer uses.
using System;

namespace Zanfor
{
    [Serializable]
    public class Save
    {
        public string Version;
        public int LevelId;
        public int Balance;
        public int AudioMode;
        public int VibrationMode;
        public int TutorialMode;
        public int[] unlockedTables;
        public float PlayerStartSize;
        public int SushiValue;
        public int[] unlockedHands;
        public int[] unlockedSushies;
        public int[] unlockedBoards;
    }
}

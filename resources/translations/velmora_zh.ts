<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SingleApplication</name>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
    <message>
        <source>system:monitor</source>
        <translation>系统提示:监控</translation>
    </message>
    <message>
        <source>system:auto close chat session</source>
        <translation>系统提示:长时间没有发送消息,系统自动关闭会话</translation>
    </message>
    <message>
        <source>prmotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source> has accepted your transfered chat</source>
        <translation> 已经接受您的会话转接请求</translation>
    </message>
    <message>
        <source> is offline now, transfer chat failed</source>
        <translation>离线，无法完成转接</translation>
    </message>
    <message>
        <source> has rejected your transfer chat</source>
        <translation>拒绝了您的会话转接请求</translation>
    </message>
    <message>
        <source>you must evaluate all the chatsessions before quit!</source>
        <translation>退出之前必须对所有未评估会话进行评估!</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>found new version</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>go download</source>
        <translation>去下载</translation>
    </message>
    <message>
        <source>no new version found</source>
        <translation>未发现新版</translation>
    </message>
    <message>
        <source>  Velmora</source>
        <translation>  Velmora</translation>
    </message>
    <message>
        <source>   auto answer:</source>
        <translation>自动回复：</translation>
    </message>
    <message>
        <source>feedback</source>
        <translation>在线咨询/反馈</translation>
    </message>
    <message>
        <source>feedback chat</source>
        <translation>在线咨询/反馈</translation>
    </message>
    <message>
        <source>message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>help</source>
        <translation>使用帮助</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>chat window</source>
        <translation>访客会话</translation>
    </message>
    <message>
        <source>chatwindow</source>
        <translation>访客会话</translation>
    </message>
    <message>
        <source>inter coope</source>
        <translation>内部协同</translation>
    </message>
    <message>
        <source>crm</source>
        <translation>客户管理</translation>
    </message>
    <message>
        <source>quality check</source>
        <translation>质量检查</translation>
    </message>
    <message>
        <source>cooper task</source>
        <translation>协助任务</translation>
    </message>
    <message>
        <source>stats</source>
        <translation>统计数据</translation>
    </message>
    <message>
        <source>knowledge base</source>
        <translation>知识库</translation>
    </message>
    <message>
        <source>system settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>quick entrance</source>
        <translation>使用帮助</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>right click to exit</source>
        <translation>右键退出</translation>
    </message>
    <message>
        <source>accept visitors</source>
        <translation>接待访客</translation>
    </message>
    <message>
        <source>reject visitors</source>
        <translation>暂不接待访客</translation>
    </message>
    <message>
        <source>leave seat</source>
        <translation>离席</translation>
    </message>
    <message>
        <source>no new income</source>
        <translation>话后</translation>
    </message>
    <message>
        <source>out for eat</source>
        <translation>就餐</translation>
    </message>
    <message>
        <source>have a rest</source>
        <translation>小休</translation>
    </message>
    <message>
        <source>please close or transfer current chats first</source>
        <translation>请首先关闭或转移所有会话</translation>
    </message>
    <message>
        <source>out for eat, please wait</source>
        <translation>外出就餐，请稍后</translation>
    </message>
    <message>
        <source>far away from computer, please wait</source>
        <translation>不在电脑旁，请稍后</translation>
    </message>
    <message>
        <source>will be back soon</source>
        <translation>马上回来</translation>
    </message>
    <message>
        <source>on the phone</source>
        <translation>接听电话中</translation>
    </message>
    <message>
        <source>no auto answer</source>
        <translation>无自动回复</translation>
    </message>
    <message>
        <source>self define</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>(new)chat window</source>
        <translation>(未读)访客会话</translation>
    </message>
    <message>
        <source>(%1 new)inter coope</source>
        <translation>(%1 新)内部协同</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>login time:</source>
        <translation>登录时间:</translation>
    </message>
    <message>
        <source>role type:</source>
        <translation>角色类型:</translation>
    </message>
    <message>
        <source>tovi</source>
        <translation>客服</translation>
    </message>
    <message>
        <source>tovi groupadmin</source>
        <translation>客服分组管理</translation>
    </message>
    <message>
        <source>quality checker</source>
        <translation>质检人</translation>
    </message>
    <message>
        <source>quality checkeradmin</source>
        <translation>质检管理员</translation>
    </message>
    <message>
        <source>other cooperator</source>
        <translation>其他协助方</translation>
    </message>
    <message>
        <source>system admin</source>
        <translation>系统管理</translation>
    </message>
    <message>
        <source>the answer is not a version</source>
        <translation>返回的不是版本号</translation>
    </message>
</context>
<context>
    <name>BaseDialogWidget</name>
    <message>
        <source> Velmora</source>
        <translation> Velmora</translation>
    </message>
    <message>
        <source>  Velmora</source>
        <translation> Velmora</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>auto login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>auto run</source>
        <translation>开机运行</translation>
    </message>
    <message>
        <source>remember password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>clear passwords</source>
        <translation>清空密码</translation>
    </message>
    <message>
        <source>online</source>
        <translation>上线</translation>
    </message>
    <message>
        <source>invisible</source>
        <translation>隐身</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>username or password is wrong</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <source>network lost, trying to login again</source>
        <translation>网络连接失败,正在尝试重新登录</translation>
    </message>
    <message>
        <source>network lost, can not login</source>
        <translation>网络连接失败,无法登录</translation>
    </message>
    <message>
        <source>ConnStreamClosed, trying to login again</source>
        <translation>账号异常,正在尝试重新登陆</translation>
    </message>
    <message>
        <source>the workgroup service did not accept the login, trying to login again</source>
        <translation>工作组服务未接受登录,正在尝试重新登录</translation>
    </message>
    <message>
        <source>loginInAnotherClient</source>
        <translation>同一客服账号登录多个客户端,请退出多余登录客户端</translation>
    </message>
    <message>
        <source>are you sure to delete account %1 ?</source>
        <translation>确定要删除此账号 %1 ?</translation>
    </message>
    <message>
        <source>auto run will add Velmora to the programs that start with your desktop session, do you agree?</source>
        <translation>开机运行会将 Velmora 加入桌面会话的自启动程序，是否同意?</translation>
    </message>
    <message>
        <source>the desktop keyring is not available, the password was not remembered</source>
        <translation>桌面密钥环不可用，密码未被记住</translation>
    </message>
    <message>
        <source>main window missing: reinstall</source>
        <translation>主窗口缺失，请重新安装</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <source>logining</source>
        <translation>登录中</translation>
    </message>
</context>
<context>
    <name>AccountComboBoxDelegate</name>
    <message>
        <source>delete account</source>
        <translation>删除账号</translation>
    </message>
</context>
<context>
    <name>SystemTray</name>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>chat window</source>
        <translation>聊天窗口</translation>
    </message>
    <message>
        <source>news window</source>
        <translation>资讯窗口</translation>
    </message>
    <message>
        <source>check new version</source>
        <translation>检测新版本</translation>
    </message>
    <message>
        <source>change account</source>
        <translation>切换账号</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>BalloonWindow</name>
    <message>
        <source> Velmora</source>
        <translation> Velmora</translation>
    </message>
    <message>
        <source>  Velmora</source>
        <translation>  Velmora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>NotifDialog</name>
    <message>
        <source> Velmora:new message</source>
        <translation> Velmora:提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>NotificationWindow</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>isOfflineCantChangeChat</source>
        <translation>当前处于离线状态，无法完成此操作</translation>
    </message>
    <message>
        <source> Velmora:new message</source>
        <translation> Velmora:提示</translation>
    </message>
    <message>
        <source>  Velmora: new message</source>
        <translation>  Velmora: 提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> transfer you a chat:</source>
        <translation>转接给你一个会话:</translation>
    </message>
    <message>
        <source>internal message</source>
        <translation>内部消息</translation>
    </message>
    <message>
        <source>muc message</source>
        <translation>群组消息</translation>
    </message>
    <message>
        <source>info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>接入</translation>
    </message>
    <message>
        <source>reject</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Downloader</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>start downloading file</source>
        <translation>开始下载文件</translation>
    </message>
    <message>
        <source>Unable to save the file %1: %2.</source>
        <translation>保存文件错误 %1: %2.</translation>
    </message>
    <message>
        <source>Download failed: %1.</source>
        <translation>下载失败: %1.</translation>
    </message>
    <message>
        <source>file exist</source>
        <translation>文件已经存在</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>无法创建文件夹</translation>
    </message>
    <message>
        <source>the download timed out</source>
        <translation>下载超时</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>文件太大</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>服务器返回状态 %1</translation>
    </message>
</context>
<context>
    <name>VoicePlayer</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>start playing voice</source>
        <translation>开始播放语音</translation>
    </message>
    <message>
        <source>finishing play voice</source>
        <translation>即将结束播放语音</translation>
    </message>
    <message>
        <source>no audio output device</source>
        <translation>没有音频输出设备</translation>
    </message>
    <message>
        <source>the audio output cannot play this clip</source>
        <translation>音频输出设备无法播放此语音</translation>
    </message>
    <message>
        <source>the audio output cannot be opened</source>
        <translation>无法打开音频输出设备</translation>
    </message>
    <message>
        <source>the audio output failed</source>
        <translation>音频输出出错</translation>
    </message>
</context>
<context>
    <name>VoiceClipPlayer</name>
    <message>
        <source>Fatal Error</source>
        <translation>严重错误</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>please setup voice decoder in current folder or you can find and play the voice file in folder downloaded_voices</source>
        <translation>请安装语音解码程序包并重新启动计算机，或者在 downloaded_voices 文件夹中双击该语音文件播放</translation>
    </message>
</context>
<context>
    <name>VoiceRecorder</name>
    <message>
        <source>sound is not available: %1</source>
        <translation>声音不可用:%1</translation>
    </message>
</context>
<context>
    <name>AmrDecoder</name>
    <message>
        <source>cannot read the voice clip: %1</source>
        <translation>无法读取语音文件: %1</translation>
    </message>
    <message>
        <source>the file is not an AMR voice clip</source>
        <translation>该文件不是 AMR 语音文件</translation>
    </message>
    <message>
        <source>the voice clip is damaged</source>
        <translation>语音文件已损坏</translation>
    </message>
    <message>
        <source>the voice clip is cut short</source>
        <translation>语音文件不完整</translation>
    </message>
    <message>
        <source>the voice clip is too long</source>
        <translation>语音文件太长</translation>
    </message>
    <message>
        <source>the voice clip holds no sound</source>
        <translation>语音文件没有声音</translation>
    </message>
</context>
<context>
    <name>ViewImageWidget</name>
    <message>
        <source>image viewer</source>
        <translation>图片浏览器</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>导航</translation>
    </message>
    <message>
        <source>rotate left</source>
        <translation>向左旋转</translation>
    </message>
    <message>
        <source>rotate right</source>
        <translation>向右旋转</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>ChatMsgRecordsWidget</name>
    <message>
        <source>voice(right click to play)</source>
        <translation>语音(右键播放)</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>play voice</source>
        <translation>播放语音</translation>
    </message>
    <message>
        <source>download picture</source>
        <translation>下载图片</translation>
    </message>
    <message>
        <source>copy picture</source>
        <translation>拷贝图片</translation>
    </message>
    <message>
        <source>view bigger picture</source>
        <translation>查看大图</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>copy whole message</source>
        <translation>复制整条消息</translation>
    </message>
    <message>
        <source>… %1 more characters not shown (right click: copy whole message)</source>
        <translation>……还有 %1 个字符未显示（右键：复制整条消息）</translation>
    </message>
</context>
<context>
    <name>ChatMessageRecordsDialog</name>
    <message>
        <source> message records</source>
        <translation>消息记录</translation>
    </message>
</context>
<context>
    <name>ChatMessageRecordAgentWidget</name>
    <message>
        <source>all %1 msg, curpage %2/%3</source>
        <translation>共%1条消息，当前第%2/%3页</translation>
    </message>
</context>
<context>
    <name>ChatMessageRecordSessionWidget</name>
    <message>
        <source>all %1 msg, curpage %2/%3</source>
        <translation>共%1条消息，当前第%2/%3页</translation>
    </message>
</context>
<context>
    <name>ChatMessageRecordsWidget</name>
    <message>
        <source>voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>download picture</source>
        <translation>下载图片</translation>
    </message>
    <message>
        <source>copy picture</source>
        <translation>拷贝图片</translation>
    </message>
    <message>
        <source>view bigger picture</source>
        <translation>查看大图</translation>
    </message>
    <message>
        <source>play voice</source>
        <translation>播放语音</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>copy whole message</source>
        <translation>复制整条消息</translation>
    </message>
    <message>
        <source>… %1 more characters not shown (right click: copy whole message)</source>
        <translation>……还有 %1 个字符未显示（右键：复制整条消息）</translation>
    </message>
</context>
<context>
    <name>ChatFaceDialog</name>
    <message>
        <source>face</source>
        <translation>表情面板</translation>
    </message>
</context>
<context>
    <name>AutoAnswerDialog</name>
    <message>
        <source>Auto answer</source>
        <translation>自动应答</translation>
    </message>
    <message>
        <source>auto answer</source>
        <translation>自动应答</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the auto answer could not be saved</source>
        <translation>自动应答保存失败</translation>
    </message>
</context>
<context>
    <name>NewsWindow</name>
    <message>
        <source>news window</source>
        <translation>资讯窗口</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilDeviceInfoAndroidWidget</name>
    <message>
        <source>device model:</source>
        <translation>设备型号:</translation>
    </message>
    <message>
        <source>version sdk:</source>
        <translation>SDK版本:</translation>
    </message>
    <message>
        <source>version release:</source>
        <translation>系统版本:</translation>
    </message>
    <message>
        <source>app version name:</source>
        <translation>应用版本名称:</translation>
    </message>
    <message>
        <source>app version code:</source>
        <translation>应用版本号:</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilDeviceInfoiOSWidget</name>
    <message>
        <source>device name:</source>
        <translation>设备名称:</translation>
    </message>
    <message>
        <source>system name:</source>
        <translation>系统名称:</translation>
    </message>
    <message>
        <source>system version:</source>
        <translation>系统版本:</translation>
    </message>
    <message>
        <source>device model:</source>
        <translation>设备型号:</translation>
    </message>
    <message>
        <source>device localmodel:</source>
        <translation>本地型号:</translation>
    </message>
    <message>
        <source>app name:</source>
        <translation>应用名称:</translation>
    </message>
    <message>
        <source>app version:</source>
        <translation>应用版本:</translation>
    </message>
    <message>
        <source>app language:</source>
        <translation>应用语言:</translation>
    </message>
    <message>
        <source>app country:</source>
        <translation>应用国家:</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilDeviceInfoWebWidget</name>
    <message>
        <source>browser:</source>
        <translation>浏览器:</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilEvaluateWidget</name>
    <message>
        <source>male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>undeside</source>
        <translation>未定</translation>
    </message>
    <message>
        <source>useful</source>
        <translation>有价值</translation>
    </message>
    <message>
        <source>veryuseful</source>
        <translation>非常有价值</translation>
    </message>
    <message>
        <source>useless</source>
        <translation>无价值</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>sex:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>mobile:</source>
        <translation>手机:</translation>
    </message>
    <message>
        <source>locate:</source>
        <translation>地址:</translation>
    </message>
    <message>
        <source>subject:</source>
        <translation>主题:</translation>
    </message>
    <message>
        <source>evaluate:</source>
        <translation>评价:</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>主题</translation>
    </message>
</context>
<context>
    <name>ChatVCardDialog</name>
    <message>
        <source>someone profile</source>
        <translation>访客资料</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>basics</source>
        <translation>基本信息</translation>
    </message>
    <message>
        <source>account:</source>
        <translation>账号:</translation>
    </message>
    <message>
        <source>nick:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>notename:</source>
        <translation>备注名:</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>sex:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>province:</source>
        <translation>省份:</translation>
    </message>
    <message>
        <source>language:</source>
        <translation>语言:</translation>
    </message>
    <message>
        <source>country:</source>
        <translation>国家:</translation>
    </message>
    <message>
        <source>city:</source>
        <translation>城市:</translation>
    </message>
    <message>
        <source>other:</source>
        <translation>其他:</translation>
    </message>
    <message>
        <source>stats</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>agent:</source>
        <translation>客服:</translation>
    </message>
    <message>
        <source>accept:</source>
        <translation>接待次数:</translation>
    </message>
    <message>
        <source>time:</source>
        <translation>时间:</translation>
    </message>
</context>
<context>
    <name>ChatAddToCRMDialog</name>
    <message>
        <source>add to crm</source>
        <translation>加入CRM</translation>
    </message>
    <message>
        <source>male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>android</source>
        <translation>安卓</translation>
    </message>
    <message>
        <source>ios</source>
        <translation>iOS</translation>
    </message>
    <message>
        <source>web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>wap</source>
        <translation>Wap</translation>
    </message>
    <message>
        <source>intent</source>
        <translation>意向</translation>
    </message>
    <message>
        <source>follow</source>
        <translation>跟进</translation>
    </message>
    <message>
        <source>deal done</source>
        <translation>已成交</translation>
    </message>
    <message>
        <source>consult</source>
        <translation>咨询</translation>
    </message>
    <message>
        <source>complain</source>
        <translation>投诉</translation>
    </message>
    <message>
        <source>suggest</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>no use</source>
        <translation>无用</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>from</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>country</source>
        <translation>国家</translation>
    </message>
    <message>
        <source>province</source>
        <translation>省份</translation>
    </message>
    <message>
        <source>city</source>
        <translation>城市</translation>
    </message>
    <message>
        <source>qq</source>
        <translation>QQ</translation>
    </message>
    <message>
        <source>email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>tel</source>
        <translation>电话</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>company</source>
        <translation>公司</translation>
    </message>
    <message>
        <source>department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>job</source>
        <translation>职位</translation>
    </message>
    <message>
        <source>address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>callbacktime</source>
        <translation>回访时间</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilInfoWidget</name>
    <message>
        <source>the WeChat information of this visitor could not be fetched</source>
        <translation>无法获取该访客的微信信息</translation>
    </message>
    <message>
        <source>account:</source>
        <translation>账号:</translation>
    </message>
    <message>
        <source>nickname:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>notename:</source>
        <translation>备注名:</translation>
    </message>
    <message>
        <source>sex:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>language:</source>
        <translation>语言:</translation>
    </message>
    <message>
        <source>city:</source>
        <translation>城市:</translation>
    </message>
    <message>
        <source>province:</source>
        <translation>省份:</translation>
    </message>
    <message>
        <source>country:</source>
        <translation>国家:</translation>
    </message>
    <message>
        <source>other:</source>
        <translation>其他:</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>getweixininfo error</source>
        <translation>获取微信信息失败</translation>
    </message>
</context>
<context>
    <name>ChatVCardWidget</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>are you sure to request rate?</source>
        <translation>确定要请求访客评价吗?</translation>
    </message>
    <message>
        <source>(android)</source>
        <translation>(安卓)</translation>
    </message>
    <message>
        <source>(iphone)</source>
        <translation>(苹果)</translation>
    </message>
    <message>
        <source>(weixin)</source>
        <translation>(微信)</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>addToCRM</source>
        <translation>加入CRM</translation>
    </message>
    <message>
        <source>add follow</source>
        <translation>添加跟进</translation>
    </message>
    <message>
        <source>rate</source>
        <translation>邀请评价</translation>
    </message>
    <message>
        <source>transfer</source>
        <translation>转接</translation>
    </message>
</context>
<context>
    <name>ChatRightUtilTabWidget</name>
    <message>
        <source>note info</source>
        <translation>备注信息</translation>
    </message>
    <message>
        <source>device info</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>user info</source>
        <translation>用户信息</translation>
    </message>
</context>
<context>
    <name>ChatToolbarWidget</name>
    <message>
        <source>cuw</source>
        <translation>常用语</translation>
    </message>
    <message>
        <source>knowledge base</source>
        <translation>知识库</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>消息记录</translation>
    </message>
    <message>
        <source>tranfer file</source>
        <translation>传送文件</translation>
    </message>
</context>
<context>
    <name>ChatRightWidget</name>
    <message>
        <source>search cuw</source>
        <translation>搜索常用语</translation>
    </message>
    <message>
        <source>add cuw</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>edit cuw</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>delete cuw</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>close msgrecords</source>
        <translation>关闭消息记录</translation>
    </message>
    <message>
        <source>first page</source>
        <translation>第一页</translation>
    </message>
    <message>
        <source>pre page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>all %1 msg, curpage %2/%3</source>
        <translation>共有%1条,当前页面%2/%3</translation>
    </message>
    <message>
        <source>the visitor accepted the file</source>
        <translation>访客已接收文件</translation>
    </message>
    <message>
        <source>the visitor rejected the file</source>
        <translation>访客已拒绝文件</translation>
    </message>
    <message>
        <source>file transfer</source>
        <translation>文件传送</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source> Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>welcome message</source>
        <translation>欢迎语</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <source>auto answer</source>
        <translation>自动应答</translation>
    </message>
    <message>
        <source>chatsession subject</source>
        <translation>对话评估主题</translation>
    </message>
    <message>
        <source>change voice player</source>
        <translation>修改语音播放器</translation>
    </message>
    <message>
        <source>check new version</source>
        <translation>检测新版本</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the settings could not be saved: %1 cannot be written</source>
        <translation>设置未能保存:无法写入 %1</translation>
    </message>
</context>
<context>
    <name>WelcomePage</name>
    <message>
        <source>welcome message: used as the first welcome message when a user is automatically accepted</source>
        <translation>欢迎语:当访客自动接入的时候，系统自动回复此消息</translation>
    </message>
    <message>
        <source>only send welcome message for the first time</source>
        <translation>只有在第一次接入用户的时候才会发送欢迎消息</translation>
    </message>
    <message>
        <source>play voice when new message received</source>
        <translation>当收到新消息的时候播放提示音</translation>
    </message>
    <message>
        <source>show notification window when new message received</source>
        <translation>当收到新消息的时候显示提示窗口</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>username:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>nickname:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>workgroup:</source>
        <translation>工作组:</translation>
    </message>
    <message>
        <source>header:</source>
        <translation>头像:</translation>
    </message>
    <message>
        <source>change password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>change nickname</source>
        <translation>修改昵称</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>sending picture</source>
        <translation>发送图片</translation>
    </message>
    <message>
        <source>send pictrue error</source>
        <translation>发送报错</translation>
    </message>
    <message>
        <source>Please Select image file</source>
        <translation>请选择图片文件</translation>
    </message>
    <message>
        <source>Image Format (*.png *.jpg *.bmp *.gif)</source>
        <translation>图像格式(*.png *.jpg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>the picture is larger than %1 MB, please choose a smaller one</source>
        <translation>图片大于 %1 MB，请选择较小的图片</translation>
    </message>
    <message>
        <source>the file is not a picture that can be read</source>
        <translation>该文件不是可以读取的图片</translation>
    </message>
    <message>
        <source>the server did not answer with the address of the picture</source>
        <translation>服务器没有返回图片的地址</translation>
    </message>
    <message>
        <source>the avatar was not changed: %1</source>
        <translation>头像未修改:%1</translation>
    </message>
</context>
<context>
    <name>TransferPage</name>
    <message>
        <source>no transfer</source>
        <translation>无转接</translation>
    </message>
    <message>
        <source>transfer chat agentname: used when you set auto transfer when you are routed a user</source>
        <translation>被转移客服名:当你设置“自动接入”为“仅转接”的时候，所有会话都会被默认转接到此客服</translation>
    </message>
</context>
<context>
    <name>SettingsAutoAnswerWidget</name>
    <message>
        <source>answer content:</source>
        <translation>自动回复内容:</translation>
    </message>
    <message>
        <source>default value</source>
        <translation>恢复默认值</translation>
    </message>
</context>
<context>
    <name>SettingsChangeVoicePlayer</name>
    <message>
        <source>decode player</source>
        <translation>使用普通解码器播放</translation>
    </message>
    <message>
        <source>quick time player</source>
        <translation>使用Quick Time Player播放</translation>
    </message>
    <message>
        <source>please install voice player decoder</source>
        <translation>请安装Velmora语音解码器</translation>
    </message>
    <message>
        <source>please install quicktime player</source>
        <translation>请安装QuickTime播放器</translation>
    </message>
    <message>
        <source>go download</source>
        <translation>去下载</translation>
    </message>
    <message>
        <source>no download address is set for this player</source>
        <translation>没有设置此播放器的下载地址</translation>
    </message>
</context>
<context>
    <name>SettingsUpdateWidget</name>
    <message>
        <source>check new version</source>
        <translation>检测新版本PC客服端</translation>
    </message>
    <message>
        <source>found new version</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>go download</source>
        <translation>去下载</translation>
    </message>
    <message>
        <source>no new version found</source>
        <translation>未发现新版</translation>
    </message>
    <message>
        <source>the answer is not a version</source>
        <translation>返回的不是版本号</translation>
    </message>
</context>
<context>
    <name>SettingsChangeNicknameDialog</name>
    <message>
        <source>change nickname</source>
        <translation>修改昵称</translation>
    </message>
    <message>
        <source>nickname:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the nickname was not changed: %1</source>
        <translation>昵称未修改:%1</translation>
    </message>
</context>
<context>
    <name>SettingsChangePasswordDialog</name>
    <message>
        <source>the password was not changed: %1</source>
        <translation>密码未修改:%1</translation>
    </message>
    <message>
        <source>the desktop keyring is not available, the password was not remembered</source>
        <translation>桌面密钥环不可用，密码未被记住</translation>
    </message>
</context>
<context>
    <name>AccountChangeRequest</name>
    <message>
        <source>not connected to the server</source>
        <translation>未连接到服务器</translation>
    </message>
    <message>
        <source>the connection to the server was lost</source>
        <translation>与服务器的连接已断开</translation>
    </message>
</context>
<context>
    <name>KnowledgeTree</name>
    <message>
        <source>search knowledgebase</source>
        <translation>搜索知识库</translation>
    </message>
</context>
<context>
    <name>KnowledgeRequests</name>
    <message>
        <source>not connected to the server</source>
        <translation>没有连接到服务器</translation>
    </message>
    <message>
        <source>the connection ended before the server answered</source>
        <translation>服务器回答之前连接已断开</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>服务器没有回答</translation>
    </message>
    <message>
        <source>the server refused it (%1)</source>
        <translation>服务器拒绝了 (%1)</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgebaseHumanViewSimple</name>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>title:</source>
        <translation>标题:</translation>
    </message>
    <message>
        <source>content:</source>
        <translation>内容:</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgebaseFileView</name>
    <message>
        <source>send File error</source>
        <translation>发送文件错误</translation>
    </message>
    <message>
        <source>Please Select File file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>File Format (*.*)</source>
        <translation>文件格式 (*.*)</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the type of file not allowed</source>
        <translation>不允许上传此类文件</translation>
    </message>
    <message>
        <source>are you sure to delete this item ?</source>
        <translation>确定要删除此条内容?</translation>
    </message>
    <message>
        <source>copy url</source>
        <translation>复制URL</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>filebytes</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>url</source>
        <translation>网址URL</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>the file is too large to upload (at most %1 MB)</source>
        <translation>文件太大, 无法上传 (最多 %1 MB)</translation>
    </message>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>无法读取文件: %1</translation>
    </message>
    <message>
        <source>uploading %1</source>
        <translation>正在上传 %1</translation>
    </message>
    <message>
        <source>uploading %1: %2</source>
        <translation>正在上传 %1: %2</translation>
    </message>
    <message>
        <source>the upload brought no address back</source>
        <translation>上传没有返回地址</translation>
    </message>
    <message>
        <source>%1 was uploaded but not added to the knowledge base: %2</source>
        <translation>%1 已上传, 但没有加入知识库: %2</translation>
    </message>
    <message>
        <source>the address of this file cannot be downloaded</source>
        <translation>无法下载此文件的地址</translation>
    </message>
    <message>
        <source>the file was not deleted: %1</source>
        <translation>文件没有删除: %1</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgebaseEditView</name>
    <message>
        <source>标题</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>saving...</source>
        <translation>正在保存...</translation>
    </message>
    <message>
        <source>saved</source>
        <translation>已保存</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the knowledge entry was not saved: %1</source>
        <translation>知识条目没有保存: %1</translation>
    </message>
</context>
<context>
    <name>KnowledgeAddDialog</name>
    <message>
        <source>title:</source>
        <translation>标题:</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the entry was not added: %1</source>
        <translation>条目没有添加: %1</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseAddCategoryDialog</name>
    <message>
        <source>knowledge base addcategory</source>
        <translation>添加知识库类别</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseAddChildCategoryDialog</name>
    <message>
        <source>knowledge base addchildcategory</source>
        <translation>添加知识库子类别</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseAddItemDialog</name>
    <message>
        <source>knowledge base addcontent</source>
        <translation>添加知识库内容</translation>
    </message>
    <message>
        <source>content:</source>
        <translation>内容:</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseHumanView</name>
    <message>
        <source>add category</source>
        <translation>添加类别</translation>
    </message>
    <message>
        <source>add childcategory</source>
        <translation>添加子类别</translation>
    </message>
    <message>
        <source>add knowledge item</source>
        <translation>添加知识条目</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>下载模板</source>
        <translation>下载模板</translation>
    </message>
    <message>
        <source>上传模板</source>
        <translation>上传模板</translation>
    </message>
    <message>
        <source>edit/view knowledgebase</source>
        <translation>编辑/查看知识库</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>please select at least one category</source>
        <translation>请至少选择一个类别</translation>
    </message>
    <message>
        <source>please remove child items first</source>
        <translation>请先删除子项</translation>
    </message>
    <message>
        <source>the entry was not deleted: %1</source>
        <translation>条目没有删除: %1</translation>
    </message>
    <message>
        <source>no address is set up for the knowledge template</source>
        <translation>没有设置知识库模板的地址</translation>
    </message>
    <message>
        <source>Please Select File file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>File Format (*.xls)</source>
        <translation>文件格式 (*.xls)</translation>
    </message>
    <message>
        <source>只允许xls文件类型</source>
        <translation>只允许xls文件类型</translation>
    </message>
    <message>
        <source>the file is too large to upload (at most %1 MB)</source>
        <translation>文件太大, 无法上传 (最多 %1 MB)</translation>
    </message>
    <message>
        <source>send File error</source>
        <translation>发送文件错误</translation>
    </message>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>无法读取文件: %1</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>上传中</translation>
    </message>
    <message>
        <source>上传完毕</source>
        <translation>上传完毕</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseRobotView</name>
    <message>
        <source>add category</source>
        <translation>添加类别</translation>
    </message>
    <message>
        <source>add childcategory</source>
        <translation>添加子类别</translation>
    </message>
    <message>
        <source>add knowledge item</source>
        <translation>添加知识条目</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>please select at least one category</source>
        <translation>请至少选择一个类别</translation>
    </message>
    <message>
        <source>please remove child items first</source>
        <translation>请先删除子项</translation>
    </message>
    <message>
        <source>the entry was not deleted: %1</source>
        <translation>条目没有删除: %1</translation>
    </message>
    <message>
        <source>the entry was not saved: %1</source>
        <translation>条目没有保存: %1</translation>
    </message>
    <message>
        <source>are you sure to delete this item ?</source>
        <translation>确定要删除此条内容?</translation>
    </message>
</context>
<context>
    <name>ChatKnowledgeBaseTabWidget</name>
    <message>
        <source>human knowledge</source>
        <translation>人工知识库</translation>
    </message>
    <message>
        <source>file knowledge</source>
        <translation>文件知识库</translation>
    </message>
</context>
<context>
    <name>RichTextEdit</name>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Bullet List (Disc)</source>
        <translation>项目符号列表(实心圆)</translation>
    </message>
    <message>
        <source>Bullet List (Circle)</source>
        <translation>项目符号列表(空心圆)</translation>
    </message>
    <message>
        <source>Bullet List (Square)</source>
        <translation>项目符号列表(方块)</translation>
    </message>
    <message>
        <source>Ordered List (Decimal)</source>
        <translation>编号列表(1, 2, 3)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha lower)</source>
        <translation>编号列表(a, b, c)</translation>
    </message>
    <message>
        <source>Ordered List (Alpha upper)</source>
        <translation>编号列表(A, B, C)</translation>
    </message>
    <message>
        <source>Ordered List (Roman lower)</source>
        <translation>编号列表(i, ii, iii)</translation>
    </message>
    <message>
        <source>Ordered List (Roman upper)</source>
        <translation>编号列表(I, II, III)</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>剪贴</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>align left</source>
        <translation>居左</translation>
    </message>
    <message>
        <source>align center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>align right</source>
        <translation>居右</translation>
    </message>
    <message>
        <source>align justify</source>
        <translation>两边</translation>
    </message>
    <message>
        <source>color</source>
        <translation>颜色</translation>
    </message>
</context>
<context>
    <name>ChatTransferDialog</name>
    <message>
        <source>transfer user</source>
        <translation>转移会话</translation>
    </message>
    <message>
        <source>refresh presence</source>
        <translation>刷新在线状态</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>nick</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>account</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>message:</source>
        <translation>附言：</translation>
    </message>
    <message>
        <source>transfer chat</source>
        <translation>转移会话</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>message should not be null</source>
        <translation>内容不能为空</translation>
    </message>
    <message>
        <source>agent is offline, can not be transfered</source>
        <translation>客服离线，无法完成转接</translation>
    </message>
</context>
<context>
    <name>ChatEvaluateDialog</name>
    <message>
        <source>evaluate chat session</source>
        <translation>对话评估</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>consult</source>
        <translation>咨询</translation>
    </message>
    <message>
        <source>suggest</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>complain</source>
        <translation>投诉</translation>
    </message>
    <message>
        <source>other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>subject admin</source>
        <translation>添加主题</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>undetermined</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>useless</source>
        <translation>无价值</translation>
    </message>
    <message>
        <source>valuable</source>
        <translation>有价值</translation>
    </message>
    <message>
        <source>very valuable</source>
        <translation>非常有价值</translation>
    </message>
    <message>
        <source>evaluate admin</source>
        <translation>添加评估</translation>
    </message>
    <message>
        <source>remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatEvaluateSubjectAddDialog</name>
    <message>
        <source>add type</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatEvaluationTableView</name>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
</context>
<context>
    <name>ChatEvaluationWidget</name>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>timestamp</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>fulljid</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>evaluation</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
</context>
<context>
    <name>SettingsChatSessionSubjectAdminWidget</name>
    <message>
        <source>add category</source>
        <translation>添加分类</translation>
    </message>
    <message>
        <source>add subcategory</source>
        <translation>添加子分类</translation>
    </message>
    <message>
        <source>add subject</source>
        <translation>添加对话评估主题</translation>
    </message>
    <message>
        <source>edit subject</source>
        <translation>编辑对话评估主题</translation>
    </message>
    <message>
        <source>delete subject</source>
        <translation>删除对话评估主题</translation>
    </message>
    <message>
        <source>search chatsession subject</source>
        <translation>搜索对话主题</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>are you sure to delete this subject ?</source>
        <translation>确定要删除此主题?</translation>
    </message>
    <message>
        <source>please delete children items first</source>
        <translation>请首先删除子条目内容</translation>
    </message>
    <message>
        <source>please select one item first</source>
        <translation>请首先选择一条</translation>
    </message>
</context>
<context>
    <name>SettingsChatSessionSubjectAddDialog</name>
    <message>
        <source>subject:</source>
        <translation>主题:</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatEvaluateDialog2</name>
    <message>
        <source>evaluate chatsession</source>
        <translation>会话评估</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>subject admin</source>
        <translation>管理主题</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>nomal chat</source>
        <translation>正常对话</translation>
    </message>
    <message>
        <source>harass chat</source>
        <translation>骚扰对话</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatUnEvaluatedDialog</name>
    <message>
        <source>unevaluated chatsessions</source>
        <translation>未评估会话</translation>
    </message>
    <message>
        <source>ignore all</source>
        <translation>忽略全部</translation>
    </message>
    <message>
        <source>fulljid</source>
        <translation>FullID</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>msg count</source>
        <translation>消息数量</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>client</source>
        <translation>客户端</translation>
    </message>
    <message>
        <source>chatsessionid</source>
        <translation>会话id</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>are you sure to ignore all unevaluated chatsessions ?</source>
        <translation>确定要忽略所有未评估会话?</translation>
    </message>
    <message>
        <source>are you sure to ignore this unevaluated chatsession ?</source>
        <translation>确定要忽略此条未评估会话?</translation>
    </message>
</context>
<context>
    <name>ChatCUWWidgets</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>please remove child items first</source>
        <translation>请先删除子项</translation>
    </message>
    <message>
        <source>are you sure to delete this item ?</source>
        <translation>确定删除该项吗？</translation>
    </message>
    <message>
        <source>mine</source>
        <translation>我的(支持消息漫游)</translation>
    </message>
    <message>
        <source>public(edit in webadmin)</source>
        <translation>公共(在管理后台添加)</translation>
    </message>
    <message>
        <source>local machine</source>
        <translation>本机(仅本台电脑有效)</translation>
    </message>
    <message>
        <source>add to edit box</source>
        <translation>添加到编辑框</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>not connected to the server: nothing was deleted</source>
        <translation>未连接服务器：没有删除任何内容</translation>
    </message>
    <message>
        <source>the canned response could not be deleted from this computer</source>
        <translation>无法从本机删除该常用语</translation>
    </message>
    <message>
        <source>the canned response could not be saved on this computer</source>
        <translation>无法在本机保存该常用语</translation>
    </message>
    <message>
        <source>the server did not take the change of the canned responses (%1)</source>
        <translation>服务器未接受常用语的修改（%1）</translation>
    </message>
</context>
<context>
    <name>ChatCUWAddCategory</name>
    <message>
        <source>edit cuw category</source>
        <translation>编辑常用语分类</translation>
    </message>
    <message>
        <source>edit category</source>
        <translation>编辑分类</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>add cuw category</source>
        <translation>添加常用语分类</translation>
    </message>
    <message>
        <source>add category</source>
        <translation>添加分类</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>not connected to the server: nothing was sent</source>
        <translation>未连接服务器：没有发送任何内容</translation>
    </message>
</context>
<context>
    <name>ChatCUWAddCategoryItem</name>
    <message>
        <source>add cuw item</source>
        <translation>添加常用语</translation>
    </message>
    <message>
        <source>add category item</source>
        <translation>添加分类条目</translation>
    </message>
    <message>
        <source>edit cuw item</source>
        <translation>编辑常用语</translation>
    </message>
    <message>
        <source>edit category item</source>
        <translation>编辑分类条目</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>not connected to the server: nothing was sent</source>
        <translation>未连接服务器：没有发送任何内容</translation>
    </message>
</context>
<context>
    <name>ChatInputToolbarWidget</name>
    <message>
        <source>emotion</source>
        <translation>表情</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>sendfile</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <source>pick voice</source>
        <translation>选取语音文件</translation>
    </message>
    <message>
        <source>record voice</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>capture picture</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>normal capture</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>hide capture</source>
        <translation>隐藏会话窗口</translation>
    </message>
    <message>
        <source>block</source>
        <translation>拉黑</translation>
    </message>
    <message>
        <source>calc</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>message records</source>
        <translation>消息记录</translation>
    </message>
    <message>
        <source>mine message</source>
        <translation>同我的消息记录</translation>
    </message>
    <message>
        <source>all message</source>
        <translation>所有消息记录</translation>
    </message>
    <message>
        <source>Please Select image file</source>
        <translation>请选择图片文件</translation>
    </message>
    <message>
        <source>Image Format (*.png *.jpg *.bmp *.gif)</source>
        <translation>图像格式(*.png *.jpg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Please Select File</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>File Format (*.*)</source>
        <translation>文件格式 (*.*)</translation>
    </message>
    <message>
        <source>Please Select voice file</source>
        <translation>请选择语音文件</translation>
    </message>
    <message>
        <source>Voice Format (*.amr)</source>
        <translation>文件格式 (*.amr)</translation>
    </message>
    <message>
        <source>send pictrue error</source>
        <translation>发送报错</translation>
    </message>
    <message>
        <source>send voice error</source>
        <translation>发送语音错误</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>无法读取文件 %1。</translation>
    </message>
    <message>
        <source>The server answered without an address.</source>
        <translation>服务器没有返回地址。</translation>
    </message>
    <message>
        <source>No calculator is installed on this desktop.</source>
        <translation>本机没有安装计算器。</translation>
    </message>
    <message>
        <source>The calculator %1 cannot be started.</source>
        <translation>无法启动计算器 %1。</translation>
    </message>
    <message>
        <source>The screen cannot be captured on this desktop.</source>
        <translation>本桌面无法截取屏幕。</translation>
    </message>
</context>
<context>
    <name>ChatRecordVoiceDialog</name>
    <message>
        <source> record voice</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>send voice error</source>
        <translation>发送语音错误</translation>
    </message>
</context>
<context>
    <name>AudioRecord</name>
    <message>
        <source>There is no audio input device: the voice cannot be recorded.</source>
        <translation>没有音频输入设备,无法录音。</translation>
    </message>
    <message>
        <source>The audio input device cannot record voice.</source>
        <translation>音频输入设备无法录音。</translation>
    </message>
    <message>
        <source>The voice cannot be written to %1.</source>
        <translation>无法把录音写入 %1。</translation>
    </message>
    <message>
        <source>The audio input device cannot be opened.</source>
        <translation>无法打开音频输入设备。</translation>
    </message>
    <message>
        <source>The audio input device stopped.</source>
        <translation>音频输入设备已停止。</translation>
    </message>
    <message>
        <source>There is no audio output device: the voice cannot be played.</source>
        <translation>没有音频输出设备,无法播放录音。</translation>
    </message>
    <message>
        <source>There is no recorded voice to play.</source>
        <translation>没有可播放的录音。</translation>
    </message>
    <message>
        <source>The audio output device cannot play the voice.</source>
        <translation>音频输出设备无法播放录音。</translation>
    </message>
    <message>
        <source>The voice could not be played.</source>
        <translation>录音无法播放。</translation>
    </message>
    <message>
        <source>There is no recorded voice to send.</source>
        <translation>没有可发送的录音。</translation>
    </message>
    <message>
        <source>The voice file %1 cannot be read.</source>
        <translation>无法读取语音文件 %1。</translation>
    </message>
    <message>
        <source>network error %1</source>
        <translation>网络错误 %1</translation>
    </message>
    <message>
        <source>the server answered without an address</source>
        <translation>服务器没有返回地址</translation>
    </message>
    <message>
        <source>the upload failed</source>
        <translation>上传失败</translation>
    </message>
</context>
<context>
    <name>CapscreenWidget</name>
    <message>
        <source>save image</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>reselect</source>
        <translation>重新选择</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Images (*.jpg *.png *.bmp)</source>
        <translation>图片 (*.jpg *.png *.bmp)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation>无法把图片保存为 %1。</translation>
    </message>
    <message>
        <source>capture picture</source>
        <translation>截图</translation>
    </message>
</context>
<context>
    <name>CapImageViewer</name>
    <message>
        <source>send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>/untitled.</source>
        <translation>/untitled.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>屏幕截图</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Screenshot Delay:</source>
        <translation>截图延时:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>Hide This Window</source>
        <translation>隐藏本窗口</translation>
    </message>
    <message>
        <source>New Screenshot</source>
        <translation>新截图</translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation>保存截图</translation>
    </message>
    <message>
        <source>Send Screenshot</source>
        <translation>发送截图</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>%1 Files (*.%2);;All Files (*)</source>
        <translation>%1 文件 (*.%2);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation>无法把图片保存为 %1。</translation>
    </message>
</context>
<context>
    <name>ChatInternalMucListView</name>
    <message>
        <source>delete chatgroup</source>
        <translation>删除讨论组</translation>
    </message>
</context>
<context>
    <name>ChatInternalRosterWidget</name>
    <message>
        <source>search roster</source>
        <translation>搜索好友</translation>
    </message>
    <message>
        <source>refresh online status</source>
        <translation>刷新在线状态</translation>
    </message>
    <message>
        <source>only show online roster</source>
        <translation>只显示在线好友</translation>
    </message>
</context>
<context>
    <name>InternalRosterPickerDialog</name>
    <message>
        <source>only show online roster</source>
        <translation>只显示在线好友</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatInternalCreateChatGroupNicknameDialog</name>
    <message>
        <source>Input group nickname</source>
        <translation>请输入讨论组名称</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>groupnickname should not be null</source>
        <translation>讨论组名称不能为空</translation>
    </message>
</context>
<context>
    <name>ChatInternalCreateChatGroupDialog</name>
    <message>
        <source>create chat group</source>
        <translation>创建讨论组</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>%1 could not be invited to the chat group (%2).</source>
        <translation>未能邀请 %1 加入讨论组（%2）。</translation>
    </message>
</context>
<context>
    <name>ChatNotificationChooseAgentnameDialog</name>
    <message>
        <source>choose agent</source>
        <translation>选择客服</translation>
    </message>
</context>
<context>
    <name>ChatNotificationChooseWorkgroupnameDialog</name>
    <message>
        <source>choose workgroup</source>
        <translation>选择工作组</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatInternalMucWidget</name>
    <message>
        <source>create chat group</source>
        <translation>创建讨论组</translation>
    </message>
    <message>
        <source>search muc</source>
        <translation>搜素群组</translation>
    </message>
</context>
<context>
    <name>ChatInternalTabWidget</name>
    <message>
        <source>chat internal</source>
        <translation>内部会话</translation>
    </message>
    <message>
        <source>notif publish</source>
        <translation>发布通知</translation>
    </message>
    <message>
        <source>system monitor</source>
        <translation>系统监控</translation>
    </message>
</context>
<context>
    <name>ChatInternalLeftWidget</name>
    <message>
        <source>one chat</source>
        <translation>单聊</translation>
    </message>
    <message>
        <source>muc chat</source>
        <translation>群聊</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(新)</translation>
    </message>
</context>
<context>
    <name>ChatStatsWidgets</name>
    <message>
        <source>admin stats</source>
        <translation>管理员查看</translation>
    </message>
    <message>
        <source>agent stats</source>
        <translation>客服查看</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminTabWidget</name>
    <message>
        <source>crm stats</source>
        <translation>客户分析</translation>
    </message>
    <message>
        <source>chatsession stats</source>
        <translation>对话留言分析</translation>
    </message>
    <message>
        <source>agents stats</source>
        <translation>客服分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentTabWidget</name>
    <message>
        <source>crm stats</source>
        <translation>客户分析</translation>
    </message>
    <message>
        <source>chatsession stats</source>
        <translation>对话留言分析</translation>
    </message>
    <message>
        <source>agent stats</source>
        <translation>客服分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminCRMTabView</name>
    <message>
        <source>crm locate stats</source>
        <translation>客户地区分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminChatSessionTabView</name>
    <message>
        <source>chat subject stats</source>
        <translation>对话留言主题分析</translation>
    </message>
    <message>
        <source>chat timestamp stats</source>
        <translation>对话留言时段分析</translation>
    </message>
    <message>
        <source>chat evaluation stats</source>
        <translation>对话留言评估分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminAgentTabView</name>
    <message>
        <source>quality checkscore stats</source>
        <translation>质检评分分析</translation>
    </message>
    <message>
        <source>chatsession count stats</source>
        <translation>对话量分析</translation>
    </message>
    <message>
        <source>chatsession timestamp stats</source>
        <translation>对话时间段分析</translation>
    </message>
    <message>
        <source>agent checkon stats</source>
        <translation>客服考勤分析</translation>
    </message>
    <message>
        <source>agent rate stats</source>
        <translation>客服满意度分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminCRMTabWidget</name>
    <message>
        <source>crm location stats</source>
        <translation>客户地区分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminChatSessionTabWidget</name>
    <message>
        <source>chat subject stats</source>
        <translation>对话留言主题分析</translation>
    </message>
    <message>
        <source>chat timestamp stats</source>
        <translation>对话留言时段分析</translation>
    </message>
    <message>
        <source>chat evaluation stats</source>
        <translation>对话留言评估分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAdminAgentTabWidget</name>
    <message>
        <source>quality check stats</source>
        <translation>质检评分分析</translation>
    </message>
    <message>
        <source>chatsession count stats</source>
        <translation>对话量分析</translation>
    </message>
    <message>
        <source>chatsession timestamp stats</source>
        <translation>对话时间段分析</translation>
    </message>
    <message>
        <source>agent checkon stats</source>
        <translation>客服考勤分析</translation>
    </message>
    <message>
        <source>agent rate stats</source>
        <translation>客服满意度分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentCRMTabView</name>
    <message>
        <source>crm locate stats</source>
        <translation>客户地区分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentChatSessionTabView</name>
    <message>
        <source>chat subject stats</source>
        <translation>对话留言主题分析</translation>
    </message>
    <message>
        <source>chat timestamp stats</source>
        <translation>对话留言时段分析</translation>
    </message>
    <message>
        <source>chat evaluation stats</source>
        <translation>对话留言评估分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentAgentTabView</name>
    <message>
        <source>quality checkscore stats</source>
        <translation>质检评分分析</translation>
    </message>
    <message>
        <source>chatsession count stats</source>
        <translation>对话量分析</translation>
    </message>
    <message>
        <source>chatsession timestamp stats</source>
        <translation>对话时间段分析</translation>
    </message>
    <message>
        <source>agent checkon stats</source>
        <translation>客服考勤分析</translation>
    </message>
    <message>
        <source>agent rate stats</source>
        <translation>客服满意度分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentCRMTabWidget</name>
    <message>
        <source>crm location stats</source>
        <translation>客户地区分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentChatSessionTabWidget</name>
    <message>
        <source>chat subject stats</source>
        <translation>对话留言主题分析</translation>
    </message>
    <message>
        <source>chat timestamp stats</source>
        <translation>对话留言时段分析</translation>
    </message>
    <message>
        <source>chat evaluation stats</source>
        <translation>对话留言评估分析</translation>
    </message>
</context>
<context>
    <name>ChatStatsAgentAgentTabWidget</name>
    <message>
        <source>quality check stats</source>
        <translation>质检评分分析</translation>
    </message>
    <message>
        <source>chatsession count stats</source>
        <translation>对话量分析</translation>
    </message>
    <message>
        <source>chatsession timestamp stats</source>
        <translation>对话时间段分析</translation>
    </message>
    <message>
        <source>agent checkon stats</source>
        <translation>客服考勤分析</translation>
    </message>
    <message>
        <source>agent rate stats</source>
        <translation>客服满意度分析</translation>
    </message>
</context>
<context>
    <name>ChatCRMWidget</name>
    <message>
        <source>chatEvaluate</source>
        <translation>会话评估</translation>
    </message>
    <message>
        <source>searchCRM</source>
        <translation>所有客户</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>已屏蔽访客</translation>
    </message>
</context>
<context>
    <name>ChatCRMTabWidget</name>
    <message>
        <source>chatEvaluate</source>
        <translation>会话评估</translation>
    </message>
    <message>
        <source>searchCRM</source>
        <translation>所有客户</translation>
    </message>
    <message>
        <source>blocked</source>
        <translation>已屏蔽访客</translation>
    </message>
</context>
<context>
    <name>ChatQualityScoringPanel</name>
    <message>
        <source>submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Quality check sent; waiting for the server&apos;s answer.</source>
        <translation>质检已提交，正在等待服务器的答复。</translation>
    </message>
    <message>
        <source>The server refused the quality check: it is not saved.
The form is kept: correct it and submit again, or close the window.</source>
        <translation>服务器拒绝了本次质检，质检未保存。
表单内容已保留：可修改后再次提交，或关闭窗口。</translation>
    </message>
    <message>
        <source>The connection ended before the server answered: the quality check may not be saved.
The form is kept: submit again once connected.</source>
        <translation>服务器答复前连接已断开，本次质检可能未保存。
表单内容已保留：连接恢复后请再次提交。</translation>
    </message>
    <message>
        <source>The connection ended before the server answered the quality check of session %1: it may not be saved.</source>
        <translation>服务器答复会话 %1 的质检前连接已断开，该质检可能未保存。</translation>
    </message>
    <message>
        <source>The server refused the quality check of session %1: it is not saved.</source>
        <translation>服务器拒绝了会话 %1 的质检，该质检未保存。</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>total score:</source>
        <translation>总分:</translation>
    </message>
    <message>
        <source>comment:</source>
        <translation>评价:</translation>
    </message>
    <message>
        <source>business consult</source>
        <translation>业务咨询</translation>
    </message>
    <message>
        <source>fee complain</source>
        <translation>资费投诉</translation>
    </message>
    <message>
        <source>function use</source>
        <translation>功能使用</translation>
    </message>
    <message>
        <source>nomal chat</source>
        <translation>正常对话</translation>
    </message>
    <message>
        <source>harass chat</source>
        <translation>骚扰对话</translation>
    </message>
    <message>
        <source>chat subject:</source>
        <translation>对话主题:</translation>
    </message>
    <message>
        <source>evaluate:</source>
        <translation>评估:</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>checked agent:</source>
        <translation>首检客服:</translation>
    </message>
    <message>
        <source>check standard</source>
        <translation>评分方式</translation>
    </message>
    <message>
        <source>scored by standard</source>
        <translation>按标准评分</translation>
    </message>
    <message>
        <source>scored by selfscored</source>
        <translation>自定义评分</translation>
    </message>
    <message>
        <source>check time:</source>
        <translation>质检时间:</translation>
    </message>
    <message>
        <source>checker:</source>
        <translation>质检人:</translation>
    </message>
    <message>
        <source>total:</source>
        <translation>总分:</translation>
    </message>
    <message>
        <source>score standard:</source>
        <translation>评分标准:</translation>
    </message>
    <message>
        <source>service spect:</source>
        <translation>服务规范:</translation>
    </message>
    <message>
        <source>explain tech:</source>
        <translation>解释技巧:</translation>
    </message>
    <message>
        <source>busi solution:</source>
        <translation>业务解答:</translation>
    </message>
    <message>
        <source>word correct:</source>
        <translation>用词准确:</translation>
    </message>
    <message>
        <source>servie efficiency:</source>
        <translation>服务效率:</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>评价</translation>
    </message>
    <message>
        <source>service speci(25):</source>
        <translation>服务规范(25分):</translation>
    </message>
    <message>
        <source>servicespec1</source>
        <translation>服务规范用语运用到位，客户感知良好(25分)</translation>
    </message>
    <message>
        <source>servicespec2</source>
        <translation>未全面使用服务规范用语，客户感知较好(20分)</translation>
    </message>
    <message>
        <source>servicespec3</source>
        <translation>未全面使用服务规范用语，客户感知一般(10分)</translation>
    </message>
    <message>
        <source>servicespec4</source>
        <translation>出现质疑客户、反驳客户用语，客户感知一般(0)</translation>
    </message>
    <message>
        <source>servicespec5</source>
        <translation>出现辱骂，歧视等重大服务忌语，客户感知差(-10)</translation>
    </message>
    <message>
        <source>explain tech(25):</source>
        <translation>解释技巧(25):</translation>
    </message>
    <message>
        <source>explianTech1</source>
        <translation>解释到位，通俗易懂，快速解决客户问题(25)</translation>
    </message>
    <message>
        <source>explianTech2</source>
        <translation>解释基本到位，能解决客户问题(20分)</translation>
    </message>
    <message>
        <source>explianTech3</source>
        <translation>解释技巧一般，不易于理解，客户问题已解决(15)</translation>
    </message>
    <message>
        <source>explianTech4</source>
        <translation>解释技巧一般，不易于理解，客户问题未解决(5)</translation>
    </message>
    <message>
        <source>explianTech5</source>
        <translation>解释技巧差，思维混乱，不易于理解，客户问题未解决(0)</translation>
    </message>
    <message>
        <source>busi solution(25):</source>
        <translation>业务解答正确(25):</translation>
    </message>
    <message>
        <source>busiSolution1</source>
        <translation>业务内容熟练掌握，应答正确，快速解决客户问题(25)</translation>
    </message>
    <message>
        <source>busiSolution2</source>
        <translation>业务内容不熟练，应答基本正确，客户问题已解决(20)</translation>
    </message>
    <message>
        <source>busiSolution3</source>
        <translation>业务内容不熟练，出现解释错误，但及时纠正，客户问题已解决(10)</translation>
    </message>
    <message>
        <source>busiSolution4</source>
        <translation>业务内容不熟练，出现解释错误，未纠正，客户问题未解决(0)</translation>
    </message>
    <message>
        <source>word correct(10):</source>
        <translation>文字信息准确性(10):</translation>
    </message>
    <message>
        <source>wordcorrect1</source>
        <translation>未出现错别字(10)</translation>
    </message>
    <message>
        <source>wordcorrect2</source>
        <translation>每出现1个错别字扣1分，上限10分(1-10)</translation>
    </message>
    <message>
        <source>service efficiency(15):</source>
        <translation>服务效率(15):</translation>
    </message>
    <message>
        <source>serviceefficency1</source>
        <translation>客户提出问题后10（含）秒内应答(15)</translation>
    </message>
    <message>
        <source>serviceefficency2</source>
        <translation>客户提出问题后20（含）秒内应答(10)</translation>
    </message>
    <message>
        <source>serviceefficency3</source>
        <translation>客户提出问题后30（含）秒内应答(5)</translation>
    </message>
    <message>
        <source>serviceefficency4</source>
        <translation>客户提出问题超31秒应答(0)</translation>
    </message>
    <message>
        <source>Not connected to the server: the quality check was not sent.
The form is kept: submit again once connected.</source>
        <translation>未连接到服务器：本次质检未提交。
表单内容已保留：连接恢复后请再次提交。</translation>
    </message>
</context>
<context>
    <name>QualitySessionPane</name>
    <message>
        <source>start timestamp:</source>
        <translation>进入时间:</translation>
    </message>
    <message>
        <source>accept timestamp:</source>
        <translation>接入时间:</translation>
    </message>
    <message>
        <source>end timestamp:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>time length:</source>
        <translation>时长:</translation>
    </message>
    <message>
        <source>ip:</source>
        <translation>ip:</translation>
    </message>
    <message>
        <source>from client:</source>
        <translation>来源:</translation>
    </message>
    <message>
        <source>accept agent:</source>
        <translation>接待客服:</translation>
    </message>
    <message>
        <source>transfer:</source>
        <translation>转接:</translation>
    </message>
    <message>
        <source>service quality:</source>
        <translation>服务质量:</translation>
    </message>
    <message>
        <source>cooper task:</source>
        <translation>协助任务:</translation>
    </message>
    <message>
        <source>subject:</source>
        <translation>主题:</translation>
    </message>
    <message>
        <source>evaluation:</source>
        <translation>评估:</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>备注:</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerCheckSessionTabWidget</name>
    <message>
        <source>chatsession detail</source>
        <translation>会话详情</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerCheckSessionDialog</name>
    <message>
        <source>check chatsession</source>
        <translation>对话质检</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerChatSessionUserinfoWidget</name>
    <message>
        <source>name:</source>
        <translation>名字:</translation>
    </message>
    <message>
        <source>sex:</source>
        <translation>性别：</translation>
    </message>
    <message>
        <source>nickname:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>mobile:</source>
        <translation>手机:</translation>
    </message>
    <message>
        <source>email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>location:</source>
        <translation>地址:</translation>
    </message>
    <message>
        <source>birthday:</source>
        <translation>生日:</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerCheckLeavemsgWindow</name>
    <message>
        <source>check leavemsg</source>
        <translation>留言质检</translation>
    </message>
    <message>
        <source>留言时间:</source>
        <translation>留言时间:</translation>
    </message>
    <message>
        <source>回复时间:</source>
        <translation>回复时间:</translation>
    </message>
</context>
<context>
    <name>QualityCheckRecordPane</name>
    <message>
        <source>check</source>
        <translation>质检</translation>
    </message>
    <message>
        <source>recheck</source>
        <translation>复核</translation>
    </message>
    <message>
        <source>check time:</source>
        <translation>质检时间:</translation>
    </message>
    <message>
        <source>checker:</source>
        <translation>质检人:</translation>
    </message>
    <message>
        <source>check score:</source>
        <translation>质检得分:</translation>
    </message>
    <message>
        <source>check standard:</source>
        <translation>质检标准:</translation>
    </message>
    <message>
        <source>check servicespeci:</source>
        <translation>质检服务规范:</translation>
    </message>
    <message>
        <source>check explaintech:</source>
        <translation>质检解释技巧:</translation>
    </message>
    <message>
        <source>check busisolu:</source>
        <translation>质检业务解答:</translation>
    </message>
    <message>
        <source>check wordcorrect:</source>
        <translation>质检用词准确:</translation>
    </message>
    <message>
        <source>check efficiency:</source>
        <translation>质检服务效率:</translation>
    </message>
    <message>
        <source>check remark:</source>
        <translation>质检备注:</translation>
    </message>
    <message>
        <source>recheck time:</source>
        <translation>复核时间:</translation>
    </message>
    <message>
        <source>rechecker:</source>
        <translation>复核人:</translation>
    </message>
    <message>
        <source>recheck score:</source>
        <translation>复核得分:</translation>
    </message>
    <message>
        <source>recheck standard:</source>
        <translation>复核标准:</translation>
    </message>
    <message>
        <source>recheck serverspac:</source>
        <translation>复核服务规范:</translation>
    </message>
    <message>
        <source>recheck expliantech:</source>
        <translation>复核解释技巧:</translation>
    </message>
    <message>
        <source>recheck bussolution:</source>
        <translation>复核业务解答:</translation>
    </message>
    <message>
        <source>recheck wordCorrect:</source>
        <translation>复核文字信息准确:</translation>
    </message>
    <message>
        <source>recheck efficientcy:</source>
        <translation>复核服务效率:</translation>
    </message>
    <message>
        <source>recheck remark:</source>
        <translation>复核备注:</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentViewSessionDetailComplainDialog</name>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>complain reason:</source>
        <translation>申诉理由:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>申诉理由不能为空</source>
        <translation>申诉理由不能为空</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentViewSessionDetailWidget</name>
    <message>
        <source>complain</source>
        <translation>投诉</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>evaluate time:</source>
        <translation>评估时间:</translation>
    </message>
    <message>
        <source>evaluate agent:</source>
        <translation>评估客服:</translation>
    </message>
    <message>
        <source>evaluate subject:</source>
        <translation>评估主题:</translation>
    </message>
    <message>
        <source>evaluate evaluation:</source>
        <translation>评估结果:</translation>
    </message>
    <message>
        <source>evaluate remark:</source>
        <translation>评估备注:</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentCheckRecordDialog</name>
    <message>
        <source>complain</source>
        <translation>申诉</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentViewSessionDetailTabWidget</name>
    <message>
        <source>chatsession detail</source>
        <translation>会话详情</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentLeaveMessageReplyDialog</name>
    <message>
        <source>unreply</source>
        <translation>未回复</translation>
    </message>
    <message>
        <source>replyed</source>
        <translation>已回复</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>reply content should not be null</source>
        <translation>回复内容不能为空</translation>
    </message>
    <message>
        <source>reply content already send</source>
        <translation>留言已回复</translation>
    </message>
    <message>
        <source>reply leavemsg</source>
        <translation>回复留言</translation>
    </message>
    <message>
        <source>reply submit</source>
        <translation>回复</translation>
    </message>
    <message>
        <source>complain</source>
        <translation>投诉</translation>
    </message>
    <message>
        <source>leavemsg timetamp:</source>
        <translation>留言时间:</translation>
    </message>
    <message>
        <source>reply status:</source>
        <translation>回复状态:</translation>
    </message>
    <message>
        <source>leavemsg content:</source>
        <translation>留言内容:</translation>
    </message>
    <message>
        <source>reply:</source>
        <translation>回复:</translation>
    </message>
    <message>
        <source>留言答复: %1</source>
        <translation>留言答复: %1</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerTabWidget</name>
    <message>
        <source>query chatsession</source>
        <translation>查询对话</translation>
    </message>
    <message>
        <source>query leavemsg</source>
        <translation>查询留言</translation>
    </message>
    <message>
        <source>query qualitycheck</source>
        <translation>查询质检记录</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentTabWidget</name>
    <message>
        <source>query chatsession</source>
        <translation>查询对话</translation>
    </message>
    <message>
        <source>query leavemsg</source>
        <translation>查询留言</translation>
    </message>
    <message>
        <source>query qualitycheck</source>
        <translation>查询质检</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckerWidget</name>
    <message>
        <source>quality chatsession</source>
        <translation>查询对话</translation>
    </message>
    <message>
        <source>query leavemsg</source>
        <translation>查询留言</translation>
    </message>
    <message>
        <source>query qualitycheck</source>
        <translation>查询质检记录</translation>
    </message>
</context>
<context>
    <name>ChatQualityAgentWidget</name>
    <message>
        <source>query chatsession</source>
        <translation>查询对话</translation>
    </message>
    <message>
        <source>query leavemsg</source>
        <translation>查询留言</translation>
    </message>
    <message>
        <source>query qualitycheck</source>
        <translation>查询质检记录</translation>
    </message>
</context>
<context>
    <name>ChatQualityCheckWidget</name>
    <message>
        <source>checker</source>
        <translation>质检人</translation>
    </message>
    <message>
        <source>agent</source>
        <translation>客服</translation>
    </message>
</context>
<context>
    <name>ChatCurrentListView</name>
    <message>
        <source>close chat</source>
        <translation>关闭会话</translation>
    </message>
</context>
<context>
    <name>ChatCurrentListViewWidget</name>
    <message>
        <source>from history chat</source>
        <translation>来自历史会话</translation>
    </message>
    <message>
        <source>new transfered in</source>
        <translation>新转入用户</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>search current chats</source>
        <translation>搜索当前会话</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>system:auto close chat session</source>
        <translation>系统提示:长时间没有发送消息,系统自动关闭会话</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
    <message>
        <source>user leaved</source>
        <translation>用户已离开</translation>
    </message>
</context>
<context>
    <name>ChatHistoryListView</name>
    <message>
        <source>start chat</source>
        <translation>开始会话</translation>
    </message>
</context>
<context>
    <name>ChatHistoryListViewWidget</name>
    <message>
        <source>search history chats</source>
        <translation>搜索历史会话</translation>
    </message>
    <message>
        <source>all %1 msg, curpage %2/%3</source>
        <translation>共有%1条,当前页面%2/%3</translation>
    </message>
    <message>
        <source>first</source>
        <translation>第一页</translation>
    </message>
    <message>
        <source>prev</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>next</source>
        <translation>下一页</translation>
    </message>
</context>
<context>
    <name>ChatLeftWidget</name>
    <message>
        <source>
 showwaiting</source>
        <translation>
显示排队</translation>
    </message>
    <message>
        <source>
 hidewaiting</source>
        <translation>
隐藏排队</translation>
    </message>
    <message>
        <source>
 unevaluated</source>
        <translation>
未评估会话</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>accept %1 chat,%2 invalid</source>
        <translation>已接%1会话,%2无效会话</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>system:auto close chat session</source>
        <translation>系统提示:长时间没有发送消息,系统自动关闭会话</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
</context>
<context>
    <name>ChatBottomWidget</name>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>close chatsession</source>
        <translation>关闭会话</translation>
    </message>
    <message>
        <source>send message</source>
        <translation>发送消息</translation>
    </message>
    <message>
        <source>enter to sendmessage</source>
        <translation>按Enter键发送消息</translation>
    </message>
    <message>
        <source>ctrl+enter to sendmessage</source>
        <translation>按Ctrl+Enter键发送消息</translation>
    </message>
</context>
<context>
    <name>ChatCloseChatDialog</name>
    <message>
        <source> close session</source>
        <translation>关闭会话</translation>
    </message>
    <message>
        <source>send rate?</source>
        <translation>请求评价？</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatBlockDialog</name>
    <message>
        <source> block user</source>
        <translation>加入黑名单</translation>
    </message>
    <message>
        <source>block</source>
        <translation>拉黑</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>block reason</source>
        <translation>拉黑理由(必填)</translation>
    </message>
    <message>
        <source>note: blocking this user will make any agent in the same workgroup not receive any message from this user</source>
        <translation>注意:将此用户加入黑名单之后,同一工作组内的所有客服将不再会收到此用户的消息.请在下方给出拉黑此用户的具体理由</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>block reason should not be null</source>
        <translation>拉黑理由不能为空</translation>
    </message>
</context>
<context>
    <name>ChatWaitingQueueWidget</name>
    <message>
        <source>fulljid</source>
        <translation>FullID</translation>
    </message>
    <message>
        <source>sessionid</source>
        <translation>会话id</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>msgbody</source>
        <translation>消息内容</translation>
    </message>
    <message>
        <source>join time</source>
        <translation>进入时间</translation>
    </message>
    <message>
        <source>fromclient</source>
        <translation>来源客户端</translation>
    </message>
    <message>
        <source>actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>接入</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>%1 before you, please wait, we will serve you as soon as possible</source>
        <translation>您前面还有%1个人，请稍后，我们将会尽快为您服务</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the current chats are full: close a chat first</source>
        <translation>当前会话已满，请先关闭一个会话</translation>
    </message>
</context>
<context>
    <name>ChatMiddleWidget</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>isOfflineCantSendMessage</source>
        <translation>当前处于离线状态，不能发送消息</translation>
    </message>
    <message>
        <source>isOfflineCantCloseChat</source>
        <translation>当前处于离线状态，不能关闭会话</translation>
    </message>
    <message>
        <source>user is inputing:</source>
        <translation>对方正在输入:</translation>
    </message>
    <message>
        <source>notename:</source>
        <translation>备注昵称：</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>agent:</source>
        <translation>上次接待客服：</translation>
    </message>
    <message>
        <source>accept:</source>
        <translation>接入次数：</translation>
    </message>
    <message>
        <source>time:</source>
        <translation>最近一次接入时间：</translation>
    </message>
    <message>
        <source>system:visitor come</source>
        <translation>系统提示:访客进入</translation>
    </message>
    <message>
        <source>system:visitor leave</source>
        <translation>系统提示:访客离开</translation>
    </message>
    <message>
        <source>system:visitor close chat session</source>
        <translation>系统提示:访客关闭会话</translation>
    </message>
    <message>
        <source>system:auto close chat session</source>
        <translation>系统提示:长时间没有发送消息,系统自动关闭会话</translation>
    </message>
    <message>
        <source>system:visitor rated</source>
        <translation>系统提示:用户已评价</translation>
    </message>
</context>
<context>
    <name>ChatNotificationSendDialog</name>
    <message>
        <source>Send Notif</source>
        <translation>发送通知</translation>
    </message>
    <message>
        <source>urgent notice</source>
        <translation>紧急通知</translation>
    </message>
    <message>
        <source>common notice</source>
        <translation>普通通知</translation>
    </message>
    <message>
        <source>notice all</source>
        <translation>通知全部</translation>
    </message>
    <message>
        <source>notice group</source>
        <translation>通知工作组</translation>
    </message>
    <message>
        <source>notice agent</source>
        <translation>通知客服</translation>
    </message>
    <message>
        <source>selected workgroupnames:</source>
        <translation>选择客服工作组:</translation>
    </message>
    <message>
        <source>selected agentnames:</source>
        <translation>选择客服:</translation>
    </message>
    <message>
        <source>notice type:</source>
        <translation>通知类型:</translation>
    </message>
    <message>
        <source>notice title:</source>
        <translation>通知标题:</translation>
    </message>
    <message>
        <source>notice content:</source>
        <translation>通知内容:</translation>
    </message>
    <message>
        <source>notice receivers:</source>
        <translation>通知对象:</translation>
    </message>
    <message>
        <source>send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>the server did not accept the notice</source>
        <translation>服务器未接受此通知</translation>
    </message>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>the type of file not allowed</source>
        <translation>不允许上传此类文件</translation>
    </message>
    <message>
        <source>send File error</source>
        <translation>发送文件错误</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>无法读取此文件</translation>
    </message>
    <message>
        <source>the upload gave no address</source>
        <translation>上传未返回文件地址</translation>
    </message>
    <message>
        <source>Please Select File file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>File Format (*.*)</source>
        <translation>文件格式 (*.*)</translation>
    </message>
    <message>
        <source>失效时间</source>
        <translation>失效时间</translation>
    </message>
    <message>
        <source>上传附件</source>
        <translation>上传附件</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>正在上传文件，请稍后</source>
        <translation>正在上传文件，请稍后</translation>
    </message>
    <message>
        <source>通知内容或标题不能为空</source>
        <translation>通知内容或标题不能为空</translation>
    </message>
    <message>
        <source>通知文件上传中 %1</source>
        <translation>通知文件上传中 %1</translation>
    </message>
</context>
<context>
    <name>ChatNotificationDialog</name>
    <message>
        <source>notification</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>title:</source>
        <translation>标题:</translation>
    </message>
    <message>
        <source>content:</source>
        <translation>内容:</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>URGENT NOTICE</source>
        <translation>紧急通知</translation>
    </message>
    <message>
        <source>COMMON NOTICE</source>
        <translation>普通通知</translation>
    </message>
    <message>
        <source>通知类型</source>
        <translation>通知类型</translation>
    </message>
    <message>
        <source>发送人:</source>
        <translation>发送人:</translation>
    </message>
    <message>
        <source>失效时间</source>
        <translation>失效时间</translation>
    </message>
    <message>
        <source>文件地址</source>
        <translation>文件地址</translation>
    </message>
</context>
<context>
    <name>NoticeAttachmentTable</name>
    <message>
        <source>文件名</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>文件大小</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>ChatNotificationTabWidget</name>
    <message>
        <source>SendByMeNotif</source>
        <translation>我发送的通知</translation>
    </message>
    <message>
        <source>ReceivedNotif</source>
        <translation>我接收到的通知</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>通知已发送</source>
        <translation>通知已发送</translation>
    </message>
    <message>
        <source>通知已删除</source>
        <translation>通知已删除</translation>
    </message>
    <message>
        <source>通知发送失败</source>
        <translation>通知发送失败</translation>
    </message>
    <message>
        <source>通知删除失败</source>
        <translation>通知删除失败</translation>
    </message>
</context>
<context>
    <name>ChatNotificationWidget</name>
    <message>
        <source>send notif</source>
        <translation>发送通知</translation>
    </message>
    <message>
        <source>刷新我发送的通知</source>
        <translation>刷新我发送的通知</translation>
    </message>
    <message>
        <source>刷新我接收的通知</source>
        <translation>刷新我接收的通知</translation>
    </message>
</context>
<context>
    <name>CooperationTaskForm</name>
    <message>
        <source>user number:</source>
        <translation>用户号码:</translation>
    </message>
    <message>
        <source>problem type:</source>
        <translation>问题类型:</translation>
    </message>
    <message>
        <source>cooper partner:</source>
        <translation>协助方:</translation>
    </message>
    <message>
        <source>emergency type:</source>
        <translation>紧急程度:</translation>
    </message>
    <message>
        <source>end timestamp:</source>
        <translation>截止时间:</translation>
    </message>
    <message>
        <source>description:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>business consult</source>
        <translation>业务咨询</translation>
    </message>
    <message>
        <source>fee complain</source>
        <translation>资费投诉</translation>
    </message>
    <message>
        <source>function use</source>
        <translation>功能使用</translation>
    </message>
    <message>
        <source>content verify</source>
        <translation>内容审核</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>settle account</source>
        <translation>结算</translation>
    </message>
    <message>
        <source>answer now</source>
        <translation>立即回复</translation>
    </message>
    <message>
        <source>answer after</source>
        <translation>稍后回复</translation>
    </message>
    <message>
        <source>submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatCooperationTaskAnswerDialog</name>
    <message>
        <source>回复:</source>
        <translation>回复:</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CooperTaskTabWidget</name>
    <message>
        <source>undone task</source>
        <translation>待处理任务</translation>
    </message>
    <message>
        <source>done task</source>
        <translation>历史处理任务</translation>
    </message>
</context>
<context>
    <name>CooperTaskSideWidget</name>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>done task</source>
        <translation>历史处理任务</translation>
    </message>
</context>
<context>
    <name>ChatCooperTaskWidget</name>
    <message>
        <source>cooperator</source>
        <translation>协助人员</translation>
    </message>
    <message>
        <source>agent</source>
        <translation>客服</translation>
    </message>
</context>
<context>
    <name>ChatInternalMonitorTopWidget</name>
    <message>
        <source>start monitor</source>
        <translation>开始监控</translation>
    </message>
    <message>
        <source>stop monitor</source>
        <translation>停止监控</translation>
    </message>
    <message>
        <source>nickname</source>
        <translation>昵称</translation>
    </message>
</context>
<context>
    <name>ChatInternalMonitorLeftWidget</name>
    <message>
        <source>refresh stats</source>
        <translation>刷新统计数据</translation>
    </message>
    <message>
        <source>visitor monitor</source>
        <translation>访客监控</translation>
    </message>
    <message>
        <source>agent monitor</source>
        <translation>客服监控</translation>
    </message>
    <message>
        <source>queuing visitor:</source>
        <translation>排队访客:</translation>
    </message>
    <message>
        <source>chatting visitor:</source>
        <translation>对话中访客:</translation>
    </message>
    <message>
        <source>online agents:</source>
        <translation>在线客服:</translation>
    </message>
    <message>
        <source>offline agents:</source>
        <translation>离线客服:</translation>
    </message>
</context>
<context>
    <name>ChatInternalMonitorMRWidget</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The workgroup service refused to let you monitor this chat (%1).</source>
        <translation>工作组服务拒绝了您对此会话的监控（%1）。</translation>
    </message>
    <message>
        <source>refresh currentchats</source>
        <translation>刷新当前会话</translation>
    </message>
    <message>
        <source>send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>visitor:</source>
        <translation>访客:</translation>
    </message>
    <message>
        <source>agent:</source>
        <translation>客服:</translation>
    </message>
</context>
<context>
    <name>UnreadMessageDialog</name>
    <message>
        <source>message dialog</source>
        <translation>消息对话框</translation>
    </message>
    <message>
        <source>unevaluated chat</source>
        <translation>未评估会话</translation>
    </message>
    <message>
        <source>unread message</source>
        <translation>未读消息</translation>
    </message>
    <message>
        <source>all message</source>
        <translation>所有消息记录</translation>
    </message>
</context>
<context>
    <name>UnreadMessageTabWidget</name>
    <message>
        <source>uneval</source>
        <translation>未评估</translation>
    </message>
    <message>
        <source>unread</source>
        <translation>未读</translation>
    </message>
    <message>
        <source>allmsg</source>
        <translation>所有消息</translation>
    </message>
</context>
<context>
    <name>UnreadMessageUnEvalListWidget</name>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>search unevaluated chat</source>
        <translation>搜索未评估会话</translation>
    </message>
</context>
<context>
    <name>UnreadMessageUnevalListView</name>
    <message>
        <source>evaludate</source>
        <translation>评估</translation>
    </message>
</context>
<context>
    <name>UnreadMessageEvaluateDialog</name>
    <message>
        <source>evaluate chatsession</source>
        <translation>会话评估</translation>
    </message>
    <message>
        <source>consult</source>
        <translation>咨询</translation>
    </message>
    <message>
        <source>suggest</source>
        <translation>建议</translation>
    </message>
    <message>
        <source>complain</source>
        <translation>投诉</translation>
    </message>
    <message>
        <source>other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>undetermined</source>
        <translation>待定</translation>
    </message>
    <message>
        <source>useless</source>
        <translation>无价值</translation>
    </message>
    <message>
        <source>valuable</source>
        <translation>有价值</translation>
    </message>
    <message>
        <source>very valuable</source>
        <translation>非常有价值</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>evaluate</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>show all msg</source>
        <translation>显示所有消息</translation>
    </message>
    <message>
        <source>msg:</source>
        <translation>消息:</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>名字:</translation>
    </message>
    <message>
        <source>nickname:</source>
        <translation>昵称:</translation>
    </message>
    <message>
        <source>type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>common user</source>
        <translation>普通用户</translation>
    </message>
    <message>
        <source>harass user</source>
        <translation>骚扰用户</translation>
    </message>
    <message>
        <source>complain user</source>
        <translation>投诉用户</translation>
    </message>
    <message>
        <source>mobile:</source>
        <translation>手机:</translation>
    </message>
    <message>
        <source>email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>location:</source>
        <translation>地址:</translation>
    </message>
    <message>
        <source>birthday:</source>
        <translation>生日:</translation>
    </message>
    <message>
        <source>job:</source>
        <translation>职务:</translation>
    </message>
    <message>
        <source>next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ChatInformationBox</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>isOfflineCantSendMessage</source>
        <translation>当前处于离线状态，不能发送消息</translation>
    </message>
    <message>
        <source>isOfflineCantChangeChat</source>
        <translation>当前处于离线状态，无法完成此操作</translation>
    </message>
</context>
<context>
    <name>QualityMessageBox</name>
    <message>
        <source>promotion</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>isOfflineCantSendMessage</source>
        <translation>当前处于离线状态，不能发送消息</translation>
    </message>
    <message>
        <source>isOfflineCantChangeChat</source>
        <translation>当前处于离线状态，无法完成此操作</translation>
    </message>
</context>
<context>
    <name>SoundDevices</name>
    <message>
        <source>Velmora: no sound output on this desktop (no sound server is running): message sounds and voice clips will not play.</source>
        <translation>Velmora：本机没有声音输出（没有运行声音服务），消息提示音和语音消息将无法播放。</translation>
    </message>
</context>
</TS>
